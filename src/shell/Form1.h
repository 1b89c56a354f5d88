#pragma once

#include "platform/Form.h"

class QAction;
class QMenu;
class QMenuBar;

namespace session {
class ExamSession;
}

namespace shell {

// The main window: empty but for its menu bar, from which every task starts.
class Form1 final : public platform::Form {
    Q_OBJECT
public:
    explicit Form1(session::ExamSession& session);

    // Exam > Exit: asks for confirmation and ends the program on Yes.
    void mnuFileSubExit_Click();

protected:
    void frameClosed() override;

private:
    QMenu* addMenu(const char* name, const QString& caption);
    template <class Handler>
    QAction* addItem(QMenu* menu, const char* name, const QString& caption, Handler handler);

    session::ExamSession& session_;
    QMenuBar* menuBar_;
};

} // namespace shell
