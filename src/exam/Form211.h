#pragma once

#include "data/Connection.h"
#include "platform/Form.h"

#include <array>
#include <cstdint>
#include <optional>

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
} // namespace question

namespace exam {

// The exam window: the drawn questions of the practice exam chosen by ExamMode, one at
// a time, with the candidate's marks bound to the answer sheet, the countdown, the
// exhibit button and "Show Answer Now !". Opening it draws the questions and starts
// the clock; End Exam, or the clock at zero, hands over to the score sheet.
class Form211 final : public platform::Form {
    Q_OBJECT
public:
    explicit Form211(session::ExamSession& session);

    // False when the question bank could not be read as the window opened.
    bool isExamOpen() const { return examOpen_; }

    void CmdNextQ_Click();
    void cmdPrevQ_Click();
    void cmdEndExam_Click();
    void Command1_Click();
    void Picture1_Click();
    void LblPause_Click();
    void Timer1_Timer();

    // Option buttons for a question whose question_type is exactly "single_answer",
    // check boxes for any other.
    void ArrangeChoiceControls();

protected:
    void load() override;
    void unloading() override;
    // Closing the exam by its frame asks first; Yes ends the exam like End Exam.
    void frameClosed() override;

private:
    void buildControls();
    void layOutControls();
    bool hasQuestions() const;
    void showQuestionNumber(int number);
    // Next or Previous: one step, taken back with its count at either end.
    void step(bool forward);
    void enableQuestionControls();
    void EndExam();

    session::ExamSession& session_;
    QLabel* lblID_;
    QLineEdit* Text1_;
    QLineEdit* Text3_;
    QLabel* lblBestChoice_;
    QLabel* Label2_;
    QLabel* LblRec_Count_;
    question::ClickLabel* LblPause_;
    QLabel* lblTimeLeft_;
    QLabel* lblClock_;
    QPushButton* cmdPrevQ_;
    QPushButton* CmdNextQ_;
    QPushButton* cmdEndExam_;
    QPushButton* Command1_;
    question::ClickLabel* Picture1_;
    platform::Ticker* Timer1_;
    question::DataView* iis_;
    question::QuestionPanel* panel_;
    question::DataView* Data1_ = nullptr; // over showans, for "Show Answer Now !"

    // Held for the window's life; each show-answer request replaces it.
    std::optional<data::Connection> connection_;
    std::int16_t ticks_ = 0;
    bool examOpen_ = false;
    bool ending_ = false;
    bool timeUp_ = false;
};

} // namespace exam
