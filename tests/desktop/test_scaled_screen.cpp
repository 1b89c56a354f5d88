// Every window on a screen scaled to twice its size (QT_SCALE_FACTOR=2), as a candidate
// with poor sight sets it: on a large screen (1920 x 1080) each window fits with nothing
// cut; on a small one (1280 x 1024, half of it left at that scale) no window is larger
// than the screen and every control can still be reached, by scrolling where the content
// cannot fit. Run twice by ctest, once on each screen; the test reads the screen it has.
#include "DesktopTest.h"

#include "platform/ElidedLabel.h"
#include "platform/Forms.h"
#include "session/Windows.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QRegion>
#include <QScreen>

#include <iostream>
#include <string>

namespace {

namespace Forms = platform::Forms;
using platform::FormId;

class ScaledScreenTest : public desktop_test::DesktopTest {
protected:
    void SetUp() override {
        ASSERT_EQ(qgetenv("QT_SCALE_FACTOR"), "2") << "run with QT_SCALE_FACTOR=2";
        DesktopTest::SetUp();
    }

    // The screen as the program sees it at this scale, less what the window manager keeps.
    static QRect screenArea() { return QGuiApplication::primaryScreen()->availableGeometry(); }

    // A large screen has room for every window as it is laid out.
    static bool largeScreen() {
        return QGuiApplication::primaryScreen()->size().height() * 2 >= 1080;
    }

    void checkWindow(FormId id) {
        QWidget* window = Forms::find(id);
        ASSERT_NE(window, nullptr) << id;
        ASSERT_TRUE(window->isVisible()) << id;
        desktop_test::settledWindow(*window);
        settle(100);
        const QRect area = screenArea();
        std::cout << id << ": " << window->frameGeometry().width() << " x "
                  << window->frameGeometry().height() << " on " << area.width() << " x "
                  << area.height() << " (minimum " << window->minimumSizeHint().width() << " x "
                  << window->minimumSizeHint().height() << ")\n";
        // The frame's native size is odd at times and is rounded up to a whole logical pixel.
        EXPECT_TRUE(area.adjusted(0, 0, 1, 1).contains(window->frameGeometry()))
            << id << " is " << window->frameGeometry().width() << " x "
            << window->frameGeometry().height() << " on a screen of " << area.width() << " x "
            << area.height();
        for (QWidget* control : window->findChildren<QWidget*>()) {
            if (!control->isVisible() || control->isWindow())
                continue;
            const std::string name = desktop_test::controlName(*control);
            if (desktop_test::textMustFit(*control) &&
                (largeScreen() || !desktop_test::insideScrollArea(*control, *window))) {
                EXPECT_LE(control->sizeHint().width(), control->width())
                    << id << " cuts the text of " << name;
            }
            if (desktop_test::insideScrollArea(*control, *window))
                continue;
            // Out of the scroll areas, every control is on screen whole.
            const QRect onScreen(control->mapTo(window, QPoint(0, 0)), control->size());
            EXPECT_TRUE(window->rect().contains(onScreen))
                << id << ": " << name << " lies outside the window";
            EXPECT_EQ(control->visibleRegion().boundingRect().size(), control->size())
                << id << ": " << name << " is cut by its frame";
        }
    }
};

TEST_F(ScaledScreenTest, EveryWindowFitsTheScreenAndShowsItsControls) {
    for (const desktop_test::Road& road : maximisedWindows()) {
        road.bringUp();
        checkWindow(road.window);
        Forms::hide(road.window);
    }
}

TEST_F(ScaledScreenTest, TheLaunchWindowsFitTheScreen) {
    setExamMode(1);
    for (const FormId id : {windows::frmSplash, windows::Dialog, windows::frmAbout}) {
        Forms::show(id);
        checkWindow(id);
        Forms::hide(id);
    }
}

TEST_F(ScaledScreenTest, TheExamWindowFitsTheScreenWithTheExhibitBesideTheQuestion) {
    // Every exhibit of exam 1 a picture as large as the bank's own.
    QImage picture(880, 500, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    for (const testing_support::ArrangedQuestion& q : testing_support::examMixQuestions(1)) {
        if (testing_support::hasExhibit(q)) {
            const QString path = QDir(workDir()).filePath(q.diagram.toString());
            testing_support::writeFile(path, testing_support::encodePicture(picture, path));
        }
    }
    setExamMode(1);
    QWidget* window = Forms::show(windows::Form211);
    ASSERT_NE(window, nullptr);
    desktop_test::settledWindow(*window);
    // Shown once the window is on the screen, as the candidate does.
    click(windows::Form211, "cmdExhibitBeside");
    auto* exhibitButton = window->findChild<QWidget*>(QStringLiteral("Picture1"));
    for (int step = 0; step < 71 && !exhibitButton->isVisible(); ++step)
        click(windows::Form211, "CmdNextQ");
    ASSERT_TRUE(exhibitButton->isVisible());
    auto* pane = window->findChild<QWidget*>(QStringLiteral("paneExhibit"));
    ASSERT_NE(pane, nullptr);
    EXPECT_TRUE(pane->isVisible());
    checkWindow(windows::Form211);
    EXPECT_FALSE(window->findChild<QLabel*>(QStringLiteral("lblExhibitScale"))->text().isEmpty());
}

} // namespace
