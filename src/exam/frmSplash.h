#pragma once

#include "platform/Form.h"

class QFrame;
class QLabel;
class QPushButton;

namespace question {
class DataView;
}

namespace exam {

// The test-information window shown before an exam: the first row of "Test
// Information" beside its captions, under a top frame with the logo, the brand, the
// test name and the program's version. "&Next >>" goes on to the notice window; any
// character key, wherever the focus is, or a click on the top frame closes the window
// and abandons the launch.
class frmSplash final : public platform::Form {
    Q_OBJECT
public:
    frmSplash();

    void Command1_Click();
    // A key press that produces a character, or a click on the top frame.
    void abandonLaunch();

protected:
    void load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildTopFrame();
    void buildFields();

    QFrame* Frame1_;
    QLabel* imgLogo_;
    QLabel* lblCompanyProduct_;
    QLabel* lblProductName_;
    QLabel* lblVersion_;
    QPushButton* Command1_;
    question::DataView* Data1_;
};

} // namespace exam
