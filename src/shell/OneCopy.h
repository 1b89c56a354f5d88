#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class QWidget;
class QWindow;

namespace platform {
class SingleCopy;
}

// One running copy of the program per question bank. Two copies on one bank would take
// their exams on one answer sheet, each counting the other's marks, and either one's Exit
// would wipe the other's; so a second start on the same bank hands over to the first.
namespace shell {

// The exit status of a start that found another copy running on its question bank.
inline constexpr int kAnotherCopyRunsStatus = 3;

// Follows which window of the program the user had last, so that a second start brings
// back that one rather than whatever Qt lists first.
class FrontWindow final : public QObject {
    Q_OBJECT
public:
    explicit FrontWindow(QObject* parent = nullptr);

    // Brings the program's current window to the front, un-minimised: an open dialog
    // first, else the window that had the focus last, else a shown window of the program.
    // Returns it; nullptr when no window of the program is shown.
    QWidget* bringForward() const;

private:
    QWidget* current() const;

    QPointer<QWindow> last_;
};

// The question bank this start works on, as one canonical absolute path: the bank in the
// working folder, which need not exist yet (the main window starts without one).
QString questionBankIdentity();

// Runs before the main window shows. The first copy on a bank gets the guard, to keep
// while it runs: a later copy's request then brings its current window to the front. A
// later copy gets nullptr: it has asked the running copy to come forward and told the user
// so (message box and standard error), and should end with kAnotherCopyRunsStatus.
std::unique_ptr<platform::SingleCopy> claimQuestionBank();

} // namespace shell
