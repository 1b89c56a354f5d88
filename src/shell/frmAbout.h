#pragma once

#include "platform/Form.h"

class QLabel;
class QPushButton;

namespace shell {

// The About box: the program's title and version, and a way to the system-information
// program. A small fixed window that leaves the main window usable; OK unloads it, so
// every opening sets its caption and labels again.
class frmAbout final : public platform::Form {
    Q_OBJECT
public:
    frmAbout();

    void cmdOK_Click();
    void cmdSysInfo_Click();
    // Starts the system-information program, or says that it is unavailable.
    void StartSysInfo();

protected:
    void load() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLabel* picture1_;
    QLabel* lblTitle_;
    QLabel* lblVersion_;
    QLabel* lblDescription_;
    QLabel* lblDisclaimer_;
    QPushButton* cmdOK_;
    QPushButton* cmdSysInfo_;
};

} // namespace shell
