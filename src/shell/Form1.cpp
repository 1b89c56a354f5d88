#include "shell/Form1.h"

#include "exam/ExamLaunch.h"
#include "platform/Desktop.h"
#include "platform/Forms.h"
#include "review/ReviewLaunch.h"

#include <QMenuBar>
#include <QVBoxLayout>

namespace shell {
namespace {

// Our stand-in for the system's desktop colour, which Linux desktops do not define.
const QColor kDesktopColour(58, 110, 165);

void showForm(const char* name) {
    platform::Forms::show(QString::fromLatin1(name));
}

} // namespace

Form1::Form1() : platform::Form(QStringLiteral("Form1")), menuBar_(new QMenuBar(this)) {
    setWindowTitle(platform::applicationTitle());
    setWindowState(Qt::WindowMaximized);
    QPalette background = palette();
    background.setColor(QPalette::Window, kDesktopColour);
    setPalette(background);
    setAutoFillBackground(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setMenuBar(menuBar_);
    layout->addStretch();

    QMenu* exam = addMenu("mnuExam", QStringLiteral("&Exam"));
    addItem(exam, "mnuExamsub1", QStringLiteral("Kortane+ Practice E&xam #1"),
            [] { exam::startPracticeExam(1); });
    addItem(exam, "mnuExamsub2", QStringLiteral("Kortane+ Practice E&xam #2"),
            [] { exam::startPracticeExam(2); });
    addItem(exam, "mnuExamsub3", QStringLiteral("Kortane+ Practice Ex&am #3"),
            [] { exam::startPracticeExam(3); });
    QAction* exit = exam->addAction(QStringLiteral("&Exit"));
    exit->setObjectName(QStringLiteral("mnuFileSubExit"));
    connect(exit, &QAction::triggered, this, &Form1::mnuFileSubExit_Click);

    QMenu* review = addMenu("mnuFile", QStringLiteral("&Review"));
    addItem(review, "menuFileSubExam1", QStringLiteral("Re&view Exam #1"),
            [] { review::openReview(1); });
    addItem(review, "menuFileSubExam2", QStringLiteral("Rev&iew Exam #2"),
            [] { review::openReview(2); });
    addItem(review, "menuFileSubExam3", QStringLiteral("Revi&ew Exam #3"),
            [] { review::openReview(3); });

    QMenu* help = addMenu("mnuhelp", QStringLiteral("&Help"));
    addItem(help, "mnuHelpsubNavigate", QStringLiteral("&Navigation"), [] { showForm("Form31"); });
    addItem(help, "mnuHelpSubCer", QStringLiteral("&Certification"), [] { showForm("Form32"); });
    addItem(help, "mnuhelpsubmnureadme", QStringLiteral("&Read Me"), [] { showForm("Form33"); });
    addItem(help, "mnuhelpsubmnuorder", QStringLiteral("&Ordering"), [] { showForm("Form34"); });
    addItem(help, "mnuHelpsubCertification", QStringLiteral("&About "),
            [] { showForm("frmAbout"); });
}

QMenu* Form1::addMenu(const char* name, const QString& caption) {
    QMenu* menu = menuBar_->addMenu(caption);
    menu->setObjectName(QString::fromLatin1(name));
    menu->menuAction()->setObjectName(QString::fromLatin1(name));
    return menu;
}

QAction* Form1::addItem(QMenu* menu, const char* name, const QString& caption, void (*handler)()) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    connect(action, &QAction::triggered, this, handler);
    return action;
}

void Form1::mnuFileSubExit_Click() {
    using platform::Desktop;
    const Desktop::Button answer = platform::msgBox(
        this, QStringLiteral("Do you really want to Quit?"), Desktop::Buttons::YesNo,
        Desktop::Icon::Warning, platform::applicationTitle(), Desktop::Button::Yes);
    if (answer == Desktop::Button::Yes)
        platform::Forms::endProgram();
}

void Form1::setVisible(bool visible) {
    if (visible && !isVisible())
        setWindowState(Qt::WindowMaximized);
    platform::Form::setVisible(visible);
}

void Form1::frameClosed() {
    // Closing the main window by its frame would otherwise leave the program running
    // without a window; it asks the same question as Exam > Exit.
    mnuFileSubExit_Click();
}

} // namespace shell
