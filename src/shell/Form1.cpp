/*
 * Builds the main window: a maximized form holding only a menu bar, whose items each hand work to
 * another part of the program. Practice exams start through the exam launcher with the shared
 * session, reviews start through review::openReview, and the other items show a registered window
 * by its id. Exam > Exit and closing the frame both ask for confirmation before the program ends.
 */
#include "shell/Form1.h"

#include "exam/ExamLaunch.h"
#include "platform/Desktop.h"
#include "platform/Forms.h"
#include "review/ReviewLaunch.h"
#include "session/Windows.h"

#include <QMenuBar>
#include <QVBoxLayout>

namespace shell {
namespace {

// Our stand-in for the system's desktop colour, which Linux desktops do not define.
const QColor kDesktopColour(58, 110, 165);

void showForm(platform::FormId id) {
    platform::Forms::show(id);
}

} // namespace

// Adds a captioned item with an object name and connects its triggered signal to the handler. This
// window is the connection's context, so the connection ends when the window is destroyed.
template <class Handler>
QAction* Form1::addItem(QMenu* menu, const char* name, const QString& caption, Handler handler) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    connect(action, &QAction::triggered, this, handler);
    return action;
}

// menuBar_ is created in the initializer with this window as parent, so Qt deletes it along with
// the window, and it exists before addMenu is first called.
Form1::Form1(session::ExamSession& session)
    : platform::Form(windows::Form1), session_(session), menuBar_(new QMenuBar(this)) {
    setWindowTitle(platform::applicationTitle());
    setWindowState(Qt::WindowMaximized);
    QPalette background = palette();
    background.setColor(QPalette::Window, kDesktopColour);
    setPalette(background);
    setAutoFillBackground(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // setMenuBar places the bar at the top of the layout at full width, and the stretch fills the
    // rest, so the window shows only its background colour below the menus.
    layout->setMenuBar(menuBar_);
    layout->addStretch();

    QMenu* exam = addMenu("mnuExam", QStringLiteral("&Exam"));
    addItem(exam, "mnuExamsub1", QStringLiteral("Kortane+ Practice E&xam #1"),
            [this] { exam::startPracticeExam(session_, 1); });
    addItem(exam, "mnuExamsub2", QStringLiteral("Kortane+ Practice E&xam #2"),
            [this] { exam::startPracticeExam(session_, 2); });
    addItem(exam, "mnuExamsub3", QStringLiteral("Kortane+ Practice Ex&am #3"),
            [this] { exam::startPracticeExam(session_, 3); });
    // Exit carries the object name mnuFileSubExit although it sits in the Exam menu; frameClosed
    // calls the same slot.
    QAction* exit = exam->addAction(QStringLiteral("&Exit"));
    exit->setObjectName(QStringLiteral("mnuFileSubExit"));
    connect(exit, &QAction::triggered, this, &Form1::mnuFileSubExit_Click);

    QMenu* review = addMenu("mnuFile", QStringLiteral("&Review"));
    addItem(review, "menuFileSubExam1", QStringLiteral("Re&view Exam #1"),
            [this] { review::openReview(session_, 1); });
    addItem(review, "menuFileSubExam2", QStringLiteral("Rev&iew Exam #2"),
            [this] { review::openReview(session_, 2); });
    addItem(review, "menuFileSubExam3", QStringLiteral("Revi&ew Exam #3"),
            [this] { review::openReview(session_, 3); });
    review->addSeparator();
    addItem(review, "mnuProgress", QStringLiteral("&Progress..."),
            [] { showForm(windows::frmProgress); });
    addItem(review, "mnuDrill", QStringLiteral("&Drill..."),
            [] { showForm(windows::frmDrillSetup); });

    QMenu* help = addMenu("mnuhelp", QStringLiteral("&Help"));
    addItem(help, "mnuHelpsubNavigate", QStringLiteral("&Navigation"),
            [] { showForm(windows::Form31); });
    addItem(help, "mnuHelpSubCer", QStringLiteral("&Certification"),
            [] { showForm(windows::Form32); });
    addItem(help, "mnuhelpsubmnureadme", QStringLiteral("&Read Me"),
            [] { showForm(windows::Form33); });
    addItem(help, "mnuhelpsubmnuorder", QStringLiteral("&Ordering"),
            [] { showForm(windows::Form34); });
    addItem(help, "mnuHelpsubCertification", QStringLiteral("&About "),
            [] { showForm(windows::frmAbout); });
}

QMenu* Form1::addMenu(const char* name, const QString& caption) {
    QMenu* menu = menuBar_->addMenu(caption);
    menu->setObjectName(QString::fromLatin1(name));
    // The menu and its menu action get the same object name, so the menu can be found by name
    // either as a widget or as an action of the bar.
    menu->menuAction()->setObjectName(QString::fromLatin1(name));
    return menu;
}

void Form1::mnuFileSubExit_Click() {
    using platform::Desktop;
    // Yes is the default button, so Enter confirms. Any other answer, including dismissing the
    // box, returns without ending the program.
    const Desktop::Button answer = platform::msgBox(
        this, QStringLiteral("Do you really want to Quit?"), Desktop::Buttons::YesNo,
        Desktop::Icon::Warning, platform::applicationTitle(), Desktop::Button::Yes);
    if (answer == Desktop::Button::Yes)
        platform::Forms::endProgram();
}

void Form1::frameClosed() {
    // Closing the main window by its frame would otherwise leave the program running
    // without a window; it asks the same question as Exam > Exit.
    mnuFileSubExit_Click();
}

} // namespace shell
