#pragma once

#include "exam/ItemReviewModel.h"
#include "platform/Form.h"

#include <memory>

class QLabel;
class QModelIndex;
class QPushButton;
class QRadioButton;
class QTableView;
class QTimer;

namespace session {
class ExamSession;
}

namespace exam {

class ClockWarning;

// The item review screen of the practice exam: every drawn question by its number,
// answered or unanswered and whether it is marked for review, each told by a symbol and a
// word, the time spent on it and its first words. A multiple-answer question with fewer
// choices marked than its text asks for is incomplete. The candidate filters the list (all,
// unanswered, marked, incomplete: the unanswered and the incomplete), marks and unmarks
// questions for review, opens a question with a click, a double click or Return, goes back
// to the question they came from, or ends the exam after a confirmation that names what is
// still open.
//
// The exam window is only hidden while this screen is in front; the exam clock keeps
// running, and its time-out closes this screen with the exam.
class frmItemReview final : public platform::Form {
    Q_OBJECT
public:
    explicit frmItemReview(session::ExamSession& session);
    ~frmItemReview() override;

    void cmdReturn_Click();
    void cmdEndExam_Click();
    // Marks the chosen question for review, or unmarks it, as the exam window's check box
    // does; Space on the list does the same.
    void cmdMarkForReview_Click();
    // Shows question `number` in the exam window, writing the marks pending on the
    // question the candidate came from; a bank fault is told here and the screen stays.
    void openQuestion(int number);
    // The exam window's clock, shown here as it changes, with the warning the seconds
    // left call for.
    void showTimeLeft(const QString& clock, int secondsLeft);

    const ItemReviewModel& items() const { return *model_; }

protected:
    // Every showing lists the questions as they stand.
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The frame's close box goes back to the exam, as Return to Exam does.
    void frameClosed() override;

private:
    void buildLayout();
    void describeControls();
    void refresh();
    // Lists the questions as they stand, choosing question `chosen` if the filter shows it,
    // else the question at row `otherwise` (or the last).
    void listItems(int chosen, int otherwise);
    void showChosenMark();
    void setFilter(ItemFilter filter);
    // Selects the question the candidate came from, if the filter shows it.
    void selectCurrent();
    void itemClicked(const QModelIndex& index);
    void itemDoubleClicked(const QModelIndex& index);

    session::ExamSession& session_;
    QLabel* lblTitle_;
    QLabel* lblSummary_;
    QLabel* lblTimeLeft_;
    QLabel* lblClock_;
    QLabel* lblTimeWarning_;
    QLabel* lblShow_;
    QRadioButton* optAll_;
    QRadioButton* optUnanswered_;
    QRadioButton* optMarked_;
    QRadioButton* optIncomplete_;
    QTableView* lstItems_;
    QLabel* lblNoItems_; // in the list, for a filter that lets no question through
    QLabel* lblHint_;
    QPushButton* cmdMarkForReview_;
    QPushButton* cmdReturn_;
    QPushButton* cmdEndExam_;
    ItemReviewModel* model_;
    std::unique_ptr<ClockWarning> clockWarning_;
    // A single click opens its question once the time for a double click has passed, so
    // that the second press of a double click never lands on the exam window.
    QTimer* clickTimer_;
    int clickedNumber_ = 0;
    int currentNumber_ = 0;
};

} // namespace exam
