#pragma once

#include "platform/Form.h"

class QLabel;
class QPushButton;

namespace session {
class ExamSession;
}

namespace exam {

// The "Please Note..." notice before an exam. OK opens the exam window of the practice
// exam chosen (ExamMode 1, 2 or 3) and hides the windows of the launch; Cancel goes
// back to the main window. The notice is only ever hidden, never closed.
class Dialog final : public platform::Form {
    Q_OBJECT
public:
    explicit Dialog(session::ExamSession& session);

    void OKButton_Click();
    void CancelButton_Click();

protected:
    void load() override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // The frame's close box answers the notice like Cancel.
    void frameClosed() override;

private:
    session::ExamSession& session_;
    QLabel* Label1_;
    QPushButton* OKButton_;
    QPushButton* CancelButton_;
};

} // namespace exam
