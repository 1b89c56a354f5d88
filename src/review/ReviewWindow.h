#pragma once

#include "platform/Form.h"
#include "platform/FormId.h"

#include <QString>

#include <array>
#include <cstdint>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace question {
class DataView;
}
namespace question {
class QuestionPanel;
enum class Step;
} // namespace question
namespace platform {
class Ticker;
}
namespace session {
class ExamSession;
}

namespace review {

// What sets the three review windows apart.
struct ReviewExam {
    int exam;                // 1, 2 or 3
    platform::FormId form;   // Form11
    const char* caption;     // "Review - Exam #1"
    const char* keyTable;    // the answer key table, the view's record source
    const char* counterName; // the question counter label
};

// The review of exam 1, 2 or 3; nullptr for any other number.
const ReviewExam* reviewExam(int exam);

// A review window: every question of one exam with its correct choices and explanation,
// one at a time, outside any exam. Nothing is timed against a limit, scored or written.
// The window is only ever hidden, so its question, counter and clock last for the run.
class ReviewWindow final : public platform::Form {
    Q_OBJECT
public:
    ReviewWindow(const ReviewExam& exam, session::ExamSession& session);
    ~ReviewWindow() override;

    void CmdNextQ_Click();
    void cmdPrevQ_Click();
    void cmdEnd_Click();
    void Picture1_Click();
    void Timer1_Timer();

protected:
    void initialize() override;
    void load() override;
    // The close box ends the review like End: the window is hidden, not unloaded, so
    // its clock and state last as they do after End.
    void frameClosed() override;

private:
    void buildControls();
    void bindControls();
    void ArrangeChoiceControls();
    void addToQuestionNumber(int step);
    // Next or Previous: one step, taken back with its count at either end.
    void stepQuestion(question::Step direction);
    void showQuestionNumber();

    const ReviewExam& exam_;
    session::ExamSession& session_;
    // The number shown in the counter label; moved alongside the view, never read from it.
    std::int16_t ReviewQuestionNumber = 0;
    // Seconds counted by the clock since the window was created.
    std::int16_t ReviewElapsedSeconds = 0;

    QLineEdit* Text1_ = nullptr;
    QLineEdit* Text4_ = nullptr;
    QPlainTextEdit* Text3_ = nullptr;
    QLabel* counter_ = nullptr;
    QLabel* lblClock_ = nullptr;
    QPushButton* Picture1_ = nullptr;
    QPushButton* cmdPrevQ_ = nullptr;
    QPushButton* CmdNextQ_ = nullptr;
    QPushButton* cmdEnd_ = nullptr;
    platform::Ticker* Timer1_ = nullptr;
    question::DataView* iis_ = nullptr;
    question::QuestionPanel* panel_ = nullptr;
};

} // namespace review
