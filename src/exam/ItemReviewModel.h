#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QString>

#include <vector>

class QPalette;

namespace exam {

// One drawn question as the item review screen lists it.
struct ItemState {
    int number = 0;   // its place in the exam, 1 onwards
    qlonglong id = 0; // its ID in the answer sheet
    bool answered = false;
    bool marked = false; // marked for review
    // Marked, but fewer choices than the question asks for (not counted as answered).
    bool incomplete = false;
    QString words;   // the first words of the question
    int seconds = 0; // spent on it so far
};

// A drawn question's state from its row: the question's text and type, how many choices
// are marked, its review mark and the seconds spent on it.
ItemState itemState(int number, qlonglong id, const QString& text, const QString& type, int marks,
                    bool marked, int seconds);

// Incomplete lists the unanswered and the incomplete together: what is still to be done.
enum class ItemFilter { All, Unanswered, Marked, Incomplete };

struct ItemCounts {
    int total = 0;
    int answered = 0; // answered in full
    int marked = 0;
    int incomplete = 0;
    int unanswered() const { return total - answered - incomplete; }
};

ItemCounts countItems(const std::vector<ItemState>& items);
// "71 questions: 12 answered, 59 unanswered, 2 marked for review." with ", 3 incomplete"
// before the full stop when there are any.
QString summaryText(const ItemCounts& counts);
// The question that ends the exam from the item review screen, naming what is still open.
QString endConfirmation(const ItemCounts& counts);
// The sentence the list shows for a filter that lets no question through.
QString emptyFilterText(ItemFilter filter);
// The colour of the word Incomplete: a purple that keeps a contrast of 4.5:1 or more with
// the list's grounds (Base and AlternateBase) of `palette`.
QColor incompleteColour(const QPalette& palette);

// The drawn questions, one row each, as many as the filter lets through: the number, the
// answer state and the review mark, each state told by a symbol and a word, the time spent
// and the question's first words.
class ItemReviewModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    enum ColumnIndex {
        kNumberColumn = 0,
        kAnswerColumn = 1,
        kReviewColumn = 2,
        kTimeColumn = 3,
        kQuestionColumn = 4,
        kColumns = 5
    };

    explicit ItemReviewModel(QObject* parent = nullptr);

    void setItems(std::vector<ItemState> items);
    void setFilter(ItemFilter filter);
    ItemFilter filter() const { return filter_; }

    // The item of a shown row, and the shown row of a question's number (-1 when filtered out).
    const ItemState& itemAt(int row) const;
    int rowOfNumber(int number) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    void applyFilter();

    std::vector<ItemState> items_;
    std::vector<int> shown_; // indexes into items_
    ItemFilter filter_ = ItemFilter::All;
};

} // namespace exam
