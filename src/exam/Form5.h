#pragma once

#include "platform/Form.h"

#include <array>
#include <cstdint>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace question {
class DataView;
class QuestionPanel;
} // namespace question
namespace platform {
class Ticker;
}
namespace session {
class ExamSession;
}

namespace exam {

// The show-answer window: the answer key row of the question in showans (question,
// choices, the correct marks as four check boxes, the explanation) with its own
// elapsed-time clock. Return goes back to the exam window and discards this one, so
// every opening reads afresh and its clock starts from zero.
class Form5 final : public platform::Form {
    Q_OBJECT
public:
    explicit Form5(session::ExamSession& session);

    void cmdEnd_Click();
    void Timer1_Timer();

protected:
    void load() override;
    void unloading() override;
    // The frame's close box returns to the exam like Return.
    void frameClosed() override;
    // Swallows the clicks and keys meant for the key's check boxes.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    session::ExamSession& session_;
    QLabel* lblNotice_;
    QLabel* lblID_;
    QLabel* lblClock_;
    QLabel* lblExplanation_;
    QLineEdit* idBox_ = nullptr; // text2(1)
    QPlainTextEdit* Text3_;
    QLabel* lblObjective_;
    QPushButton* cmdEnd_;
    platform::Ticker* Timer1_;
    question::DataView* Data1_;
    question::QuestionPanel* panel_;
    std::int16_t ticks_ = 0;
};

} // namespace exam
