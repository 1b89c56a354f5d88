#pragma once

#include "data/Connection.h"
#include "exam/ItemReviewModel.h"
#include "exam/QuestionTimes.h"
#include "exam/ReviewMarks.h"
#include "platform/Form.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace question {
class DataView;
}
namespace platform {
class Ticker;
}
namespace session {
class ExamSession;
}

namespace question {
class ClickLabel;
class QuestionPanel;
class StrikeOut;
} // namespace question

namespace exam {

class ClockWarning;
class ExhibitBeside;

// The exam window: the drawn questions of the practice exam chosen by ExamMode, one at
// a time, with the candidate's marks bound to the answer sheet, the countdown, the
// exhibit button and "Show Answer Now !". Opening it draws the questions and starts
// the clock; End Exam, or the clock at zero, hands over to the score sheet.
//
// Beside what every exam window has, the candidate sees how many questions were drawn,
// marks questions for review, lists every question on the item review screen and jumps to
// any of them, answers by keys (1 to 4, A to D) or by a click on a choice's letter or text,
// is warned as the time runs low, and may keep the question's exhibit beside it.
class Form211 final : public platform::Form {
    Q_OBJECT
public:
    explicit Form211(session::ExamSession& session);
    ~Form211() override;

    // False when the question bank could not be read as the window opened.
    bool isExamOpen() const { return examOpen_; }

    void CmdNextQ_Click();
    void cmdPrevQ_Click();
    void cmdEndExam_Click();
    void Command1_Click();
    void Picture1_Click();
    void LblPause_Click();
    void Timer1_Timer();
    void chkMarkForReview_Click();
    void cmdReviewItems_Click();

    // The drawn questions in their order, as the item review screen lists them; the
    // current question counts with the marks it shows, written or still pending.
    std::vector<ItemState> itemStates() const;
    // Marks or unmarks drawn question `number` for review, as its check box does. Returns
    // what to tell the candidate the first time the bank refuses.
    std::optional<QString> markForReview(int number, bool marked);
    // The place (1 onwards) of the current question in the exam; 0 without one.
    int currentItem() const;
    // Shows drawn question `number` (1 onwards). Leaving the current question writes its
    // pending marks as a step does, and the question number moves with the view. A fault
    // of the bank is thrown as BankError, and the current question stays.
    void goToQuestion(int number);
    // The clock as shown, and the seconds left that it shows.
    QString timeLeftText() const;
    int secondsLeft() const;

    // Option buttons for a question whose question_type is exactly "single_answer",
    // check boxes for any other.
    void ArrangeChoiceControls();

protected:
    void load() override;
    void unloading() override;
    // Closing the exam by its frame asks first; Yes ends the exam like End Exam.
    void frameClosed() override;
    // 1 to 4 and A to D pick a choice, unless typed into a text field.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildControls();
    void layOutControls();
    bool hasQuestions() const;
    void showQuestionNumber(int number);
    // Next or Previous: one step, taken back with its count at either end.
    void step(bool forward);
    void enableQuestionControls();
    void EndExam();
    // The current question's mark for review, and what a screen reader says of it.
    void showReviewMark();
    void describeQuestion();
    void describeControls();
    void orderTabs();
    // The seconds spent on each question so far, into the bank (silently: an aid).
    void storeQuestionTimes();

    session::ExamSession& session_;
    QLabel* lblID_;
    QLineEdit* Text1_;
    QLineEdit* Text3_;
    QLabel* lblBestChoice_;
    QLabel* Label2_;
    QLabel* LblRec_Count_;
    QLabel* lblOfCount_;
    QCheckBox* chkMarkForReview_;
    QLabel* lblTimeWarning_;
    question::ClickLabel* LblPause_;
    QLabel* lblTimeLeft_;
    QLabel* lblClock_;
    QPushButton* cmdPrevQ_;
    QPushButton* CmdNextQ_;
    QPushButton* cmdEndExam_;
    QPushButton* Command1_;
    QPushButton* cmdReviewItems_;
    question::ClickLabel* Picture1_;
    platform::Ticker* Timer1_;
    question::DataView* iis_;
    question::QuestionPanel* panel_;
    question::StrikeOut* strikeOut_;      // owned by the panel
    ExhibitBeside* exhibitBeside_;        // the panel with the exhibit beside it
    question::DataView* Data1_ = nullptr; // over showans, for "Show Answer Now !"

    // Held for the window's life; each show-answer request replaces it.
    std::optional<data::Connection> connection_;
    ReviewMarks reviewMarks_;
    QuestionTimes questionTimes_;
    std::unique_ptr<ClockWarning> clockWarning_;
    std::int16_t ticks_ = 0;
    bool examOpen_ = false;
    bool ending_ = false;
    bool timeUp_ = false;
};

} // namespace exam
