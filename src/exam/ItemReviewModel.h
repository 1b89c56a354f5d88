#pragma once

#include <QAbstractTableModel>
#include <QString>

#include <vector>

namespace exam {

// One drawn question as the item review screen lists it.
struct ItemState {
    int number = 0;   // its place in the exam, 1 onwards
    qlonglong id = 0; // its ID in the answer sheet
    bool answered = false;
    bool marked = false; // marked for review
};

enum class ItemFilter { All, Unanswered, Marked };

struct ItemCounts {
    int total = 0;
    int answered = 0;
    int marked = 0;
    int unanswered() const { return total - answered; }
};

ItemCounts countItems(const std::vector<ItemState>& items);
// "71 questions: 12 answered, 59 unanswered, 2 marked for review."
QString summaryText(const ItemCounts& counts);
// The question that ends the exam from the item review screen, naming what is still open.
QString endConfirmation(const ItemCounts& counts);

// The drawn questions, one row each, as many as the filter lets through: the number, the
// answer state and the review mark, each state told by a symbol and a word.
class ItemReviewModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    enum ColumnIndex { kNumberColumn = 0, kAnswerColumn = 1, kReviewColumn = 2, kColumns = 3 };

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
