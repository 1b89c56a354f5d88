#pragma once

#include "exam/ExhibitPicture.h"
#include "platform/Form.h"

class QLabel;
class QPushButton;

namespace exam {

class ExhibitPictureArea;

} // namespace exam
namespace session {
class ExamSession;
}
namespace exam {

// The exhibit window: the picture named by ExhibitPicturePath, read afresh at every
// opening, and Return to the window the candidate came from.
class Form2C final : public platform::Form {
    Q_OBJECT
public:
    explicit Form2C(const session::ExamSession& session);

    const ExhibitPicture& picture() const { return picture_; }

    void Command1_Click();

protected:
    void load() override;
    // The close box returns like Return, so the window the candidate came from is not
    // left hidden behind the main window.
    void frameClosed() override;

private:
    const session::ExamSession& session_;
    ExhibitPictureArea* Picture1_;
    QPushButton* Command1_;
    ExhibitPicture picture_;
};

} // namespace exam
