// The exhibit beside the question in the exam window: the button that shows and hides the
// pane, the pane following the candidate from question to question (with a picture,
// without one, with a file that is missing or cannot be read), zooming by the buttons and
// by Ctrl and the mouse wheel, the divider, and the exhibit button and window working as
// they do without the pane.
#include "ItemReviewTest.h"
#include "test_exhibit_support.h"

#include "exam/ExhibitPane.h"
#include "platform/ElidedLabel.h"
#include "platform/Forms.h"
#include "session/Windows.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QWheelEvent>

#include <cmath>
#include <map>
#include <set>

using exhibit_test::isNear;
using exhibit_test::kBlue;
using exhibit_test::kRed;
namespace Forms = platform::Forms;

namespace {

// What the pane shows for a question.
enum class Shown { Picture, NoExhibit, NotFound, Unreadable };

const QString kWide = QStringLiteral("exhibits/wide.png");       // 1600 x 900, red | blue
const QString kDiagram = QStringLiteral("exhibits/diagram.svg"); // 880 x 500, blue | red
const QString kSmall = QStringLiteral("exhibits/small.gif");     // 40 x 20, red | blue
const QString kBroken = QStringLiteral("exhibits/broken.png");   // not a picture

class ExhibitPaneTest : public exam_test::ItemReviewTest {
protected:
    void SetUp() override {
        ItemReviewTest::SetUp();
        // Exam 1 of the mix names an exhibit for every seventh question, and no picture is
        // there: the first few get pictures of every kind, the others stay missing.
        std::vector<int> withExhibit;
        for (const exam_test::Question& q : testing_support::examMixQuestions(1)) {
            if (exam_test::hasExhibit(q))
                withExhibit.push_back(q.id);
            else
                expected[q.id] = {Shown::NoExhibit, QString()};
        }
        ASSERT_GE(withExhibit.size(), 5U);
        const QDir folder(workDir());
        testing_support::writeFile(
            folder.filePath(kWide),
            testing_support::encodePicture(exhibit_test::twoColourImage(1600, 900, kRed, kBlue),
                                           kWide));
        testing_support::writeFile(folder.filePath(kDiagram),
                                   exhibit_test::twoColourSvg(880, 500, kBlue, kRed));
        testing_support::writeFile(folder.filePath(kSmall),
                                   exhibit_test::twoColourGif(40, 20, kRed, kBlue));
        testing_support::writeFile(folder.filePath(kBroken), QByteArray(2000, 'x'));
        const QString pictures[] = {kWide, kDiagram, kSmall, kBroken};
        for (std::size_t k = 0; k < withExhibit.size(); ++k) {
            const int id = withExhibit[k];
            if (k < 4) {
                setDiagram(id, pictures[k]);
                expected[id] = {pictures[k] == kBroken ? Shown::Unreadable : Shown::Picture,
                                pictures[k]};
            } else {
                expected[id] = {Shown::NotFound, QStringLiteral("exhibits/q%1.png").arg(id)};
            }
        }
        wide = withExhibit[0];
        diagram = withExhibit[1];
        small = withExhibit[2];
        broken = withExhibit[3];
        missing = withExhibit[4];
    }

    void setDiagram(int id, const QString& path) {
        sqlite::Statement update = bank->database().prepare(
            QStringLiteral("UPDATE IIS_Exam1 SET diagram1 = ? WHERE ID = ?"));
        update.bind(1, path);
        update.bind(2, id);
        update.step();
    }

    // The exam window on a 1280 x 1024 screen, with the exhibit's controls.
    void openLaidOut() {
        window = openExam(1);
        ASSERT_NE(window, nullptr);
        window->setWindowState(Qt::WindowNoState);
        window->setGeometry(0, 0, 1280, 1024);
        layOut();
        for (const char* name :
             {"cmdExhibitBeside", "paneExhibit", "imgExhibit", "scrExhibit", "splExhibitBeside",
              "lblExhibitNotice", "lblExhibitScale", "cmdZoomIn", "cmdZoomOut", "cmdZoomFit"})
            ASSERT_NE(control<QWidget>(name), nullptr) << name;
    }
    static void layOut() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }

    // Steps with Next or Previous to the question.
    void stepTo(int id) {
        const std::vector<int> order = drawOrder();
        const auto at = std::find(order.begin(), order.end(), id);
        ASSERT_NE(at, order.end());
        const int number = int(at - order.begin()) + 1;
        while (shownNumber().toInt() < number)
            click("CmdNextQ");
        while (shownNumber().toInt() > number)
            click("cmdPrevQ");
        ASSERT_EQ(shownId(), id);
        layOut();
    }

    QPushButton* toggle() const { return control<QPushButton>("cmdExhibitBeside"); }
    QWidget* pane() const { return control<QWidget>("paneExhibit"); }
    QWidget* canvas() const { return control<QWidget>("imgExhibit"); }
    QScrollArea* scroller() const { return control<QScrollArea>("scrExhibit"); }
    QSplitter* splitter() const { return control<QSplitter>("splExhibitBeside"); }
    // The line the pane shows instead of a picture; empty while none is shown.
    QString notice() const {
        auto* label = control<platform::ElidedLabel>("lblExhibitNotice");
        return label->isVisible() ? label->text() : QString();
    }
    // The scale shown above the picture, in per cent; -1 when none is shown.
    int shownPercent() const {
        const QString text = control<QLabel>("lblExhibitScale")->text();
        if (text.isEmpty())
            return -1;
        EXPECT_TRUE(text.endsWith(QStringLiteral(" %"))) << text.toStdString();
        return text.chopped(2).toInt();
    }
    QImage shownPicture() const { return canvas()->grab().toImage(); }
    // The shown picture's colour a share of the way across it, half way down.
    QColor colourAcross(double share) const {
        const QImage shown = shownPicture();
        return shown.pixelColor(std::min(shown.width() - 1, int(shown.width() * share)),
                                shown.height() / 2);
    }

    // The pane shows what the question's exhibit calls for.
    void expectShownFor(int id) {
        SCOPED_TRACE("question " + std::to_string(id));
        const auto& [kind, path] = expected.at(id);
        ASSERT_TRUE(pane()->isVisible());
        switch (kind) {
        case Shown::Picture:
            EXPECT_EQ(notice(), QString());
            ASSERT_GT(shownPercent(), 0);
            EXPECT_FALSE(canvas()->size().isEmpty());
            break;
        case Shown::NoExhibit:
            EXPECT_EQ(notice(), QStringLiteral("No exhibit for this question"));
            break;
        case Shown::NotFound:
            EXPECT_EQ(notice(), QStringLiteral("Exhibit picture not found: ") + path);
            break;
        case Shown::Unreadable:
            EXPECT_EQ(notice(), QStringLiteral("Exhibit picture cannot be read: ") + path);
            break;
        }
        if (kind != Shown::Picture) {
            EXPECT_EQ(shownPercent(), -1);
            EXPECT_TRUE(canvas()->size().isEmpty());
        }
        // The exhibit button shows as it does without the pane.
        EXPECT_EQ(control<QWidget>("Picture1")->isVisible(), kind != Shown::NoExhibit);
    }

    // Turns the mouse wheel over the picture by `notches`, with the modifiers held.
    void turnWheel(const QPoint& atCanvas, int notches, Qt::KeyboardModifiers modifiers) {
        const QPointF global = canvas()->mapToGlobal(QPointF(atCanvas));
        QWheelEvent wheel(QPointF(atCanvas), global, QPoint(), QPoint(0, 120 * notches),
                          Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(canvas(), &wheel);
        layOut();
    }

    exam::Form211* window = nullptr;
    std::map<int, std::pair<Shown, QString>> expected;
    int wide = 0;
    int diagram = 0;
    int small = 0;
    int broken = 0;
    int missing = 0;
};

TEST_F(ExhibitPaneTest, ThePaneFollowsTheCandidateFromQuestionToQuestion) {
    ASSERT_NO_FATAL_FAILURE(openLaidOut());
    EXPECT_EQ(toggle()->text(), QStringLiteral("E&xhibit beside question"));
    EXPECT_FALSE(pane()->isVisible());
    click("cmdExhibitBeside");
    layOut();
    EXPECT_TRUE(toggle()->isChecked());

    // Next through every question (the exam draws all of them, so every kind is met), then
    // Previous back to the first.
    const std::size_t drawn = drawOrder().size();
    std::set<Shown> met;
    for (std::size_t k = 1; k <= drawn; ++k) {
        expectShownFor(shownId());
        met.insert(expected.at(shownId()).first);
        if (k < drawn)
            click("CmdNextQ");
    }
    EXPECT_EQ(met.size(), 4U);
    for (std::size_t k = drawn; k > 1; --k) {
        click("cmdPrevQ");
        expectShownFor(shownId());
    }

    // By the exam's keys.
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    stepTo(diagram);
    QTest::keyClick(window, Qt::Key_N, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([this] { return shownId() != diagram; }));
    expectShownFor(shownId());
    QTest::keyClick(window, Qt::Key_P, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([this] { return shownId() == diagram; }));
    expectShownFor(diagram);
    EXPECT_TRUE(isNear(colourAcross(0.25), kBlue));
    EXPECT_TRUE(isNear(colourAcross(0.75), kRed));

    // A question opened from the item review screen, read as the exam window comes back.
    const std::vector<int> order = drawOrder();
    const int wideNumber = int(std::find(order.begin(), order.end(), wide) - order.begin()) + 1;
    openReview();
    list()->setCurrentIndex(indexOfNumber(wideNumber));
    QTest::keyClick(list(), Qt::Key_Return);
    ASSERT_TRUE(window->isVisible());
    layOut();
    ASSERT_EQ(shownId(), wide);
    expectShownFor(wide);
    EXPECT_TRUE(isNear(colourAcross(0.25), kRed));
    EXPECT_TRUE(isNear(colourAcross(0.75), kBlue));

    // Nothing was asked, whatever the files were.
    EXPECT_TRUE(desktop().messages.empty());
}

TEST_F(ExhibitPaneTest, TheButtonShowsThePaneBesideTheQuestionAndHidingItRestoresTheLayout) {
    ASSERT_NO_FATAL_FAILURE(openLaidOut());
    stepTo(wide);
    const auto places = [this] {
        std::vector<QRect> rects;
        for (const char* name : {"text2(0)", "text2(1)", "text2(5)", "Check1", "Option1",
                                 "lblBestChoice", "cmdPrevQ", "cmdEndExam", "lblClock"})
            rects.push_back(control<QWidget>(name)->geometry());
        return rects;
    };
    const std::vector<QRect> before = places();
    const QRect questionBefore(control<QWidget>("text2(0)")->mapTo(window, QPoint(0, 0)),
                               control<QWidget>("text2(0)")->size());

    // Alt+X, the button's access key.
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window, Qt::Key_X, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([this] { return pane()->isVisible(); }));
    layOut();
    EXPECT_TRUE(toggle()->isChecked());
    // Beside the question and its choices, in the window, taking a good share of its width.
    const QRect paneRect(pane()->mapTo(window, QPoint(0, 0)), pane()->size());
    const QRect question(control<QWidget>("text2(0)")->mapTo(window, QPoint(0, 0)),
                         control<QWidget>("text2(0)")->size());
    EXPECT_GT(paneRect.left(), question.right());
    EXPECT_TRUE(window->rect().contains(paneRect));
    EXPECT_LT(question.width(), questionBefore.width());
    EXPECT_GT(paneRect.width(), window->width() / 3);
    EXPECT_GT(paneRect.height(), window->height() / 2);
    EXPECT_LE(window->minimumSizeHint().width(), 1280);
    EXPECT_LE(window->minimumSizeHint().height(), 1024);
    expectShownFor(wide);

    click("cmdExhibitBeside");
    layOut();
    EXPECT_FALSE(pane()->isVisible());
    EXPECT_FALSE(toggle()->isChecked());
    EXPECT_EQ(places(), before);

    // On and off again, by the mouse.
    click("cmdExhibitBeside");
    layOut();
    EXPECT_TRUE(pane()->isVisible());
    click("cmdExhibitBeside");
    layOut();
    EXPECT_EQ(places(), before);
}

TEST_F(ExhibitPaneTest, ZoomInOutAndFitChangeTheShownScale) {
    ASSERT_NO_FATAL_FAILURE(openLaidOut());
    click("cmdExhibitBeside");
    stepTo(wide);
    const QSize room = scroller()->maximumViewportSize();

    // Fitted: the whole picture in the pane, as large as the pane allows.
    const int fitted = shownPercent();
    const double fitScale = std::min(room.width() / 1600.0, room.height() / 900.0);
    EXPECT_EQ(fitted, std::lround(fitScale * 100));
    EXPECT_LE(canvas()->width(), room.width());
    EXPECT_LE(canvas()->height(), room.height());
    EXPECT_EQ(canvas()->width(), std::lround(1600 * fitScale));
    EXPECT_FALSE(control<QPushButton>("cmdZoomFit")->isEnabled());
    EXPECT_TRUE(isNear(colourAcross(0.2), kRed));
    EXPECT_TRUE(isNear(colourAcross(0.8), kBlue));

    click("cmdZoomIn");
    const int larger = shownPercent();
    EXPECT_GT(larger, fitted);
    EXPECT_EQ(canvas()->width(), std::lround(1600 * larger / 100.0));
    EXPECT_GT(scroller()->horizontalScrollBar()->maximum(), 0);
    EXPECT_TRUE(control<QPushButton>("cmdZoomFit")->isEnabled());
    click("cmdZoomIn");
    EXPECT_GT(shownPercent(), larger);

    click("cmdZoomOut");
    click("cmdZoomOut");
    click("cmdZoomOut");
    const int smaller = shownPercent();
    EXPECT_LT(smaller, fitted);
    EXPECT_LT(canvas()->width(), std::lround(1600 * fitScale));

    click("cmdZoomFit");
    EXPECT_EQ(shownPercent(), fitted);
    EXPECT_EQ(canvas()->width(), std::lround(1600 * fitScale));

    // Fitted, the picture follows the pane as the divider is dragged.
    QSplitterHandle* handle = splitter()->handle(1);
    const QPoint grip = handle->rect().center();
    QTest::mousePress(handle, Qt::LeftButton, {}, grip);
    QTest::mouseMove(handle, grip - QPoint(200, 0));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, grip - QPoint(200, 0));
    layOut();
    EXPECT_GT(shownPercent(), fitted);
    EXPECT_EQ(canvas()->width(), scroller()->maximumViewportSize().width());

    // A small picture is shown at its own size, not enlarged; the SVG drawing is drawn
    // afresh at each scale, its edges sharp at twice its size.
    stepTo(small);
    EXPECT_EQ(shownPercent(), 100);
    EXPECT_EQ(canvas()->size(), QSize(40, 20));
    stepTo(diagram);
    while (shownPercent() < 200 && control<QPushButton>("cmdZoomIn")->isEnabled())
        click("cmdZoomIn");
    ASSERT_EQ(shownPercent(), 200);
    const QImage sharp = shownPicture();
    ASSERT_EQ(sharp.size(), QSize(1760, 1000));
    EXPECT_EQ(sharp.pixelColor(879, 500), kBlue);
    EXPECT_EQ(sharp.pixelColor(880, 500), kRed);
    // At the largest scale there is no further step.
    while (control<QPushButton>("cmdZoomIn")->isEnabled())
        click("cmdZoomIn");
    EXPECT_EQ(shownPercent(), 400);
    EXPECT_TRUE(desktop().messages.empty());
}

TEST_F(ExhibitPaneTest, CtrlAndTheWheelOverThePictureZoomAboutThePointer) {
    ASSERT_NO_FATAL_FAILURE(openLaidOut());
    click("cmdExhibitBeside");
    stepTo(wide);
    const int fitted = shownPercent();
    QWidget* viewport = scroller()->viewport();
    // A point on the blue side, near the right edge.
    const QPoint pointer =
        canvas()->mapTo(viewport, QPoint(canvas()->width() * 9 / 10, canvas()->height() / 2));
    const auto shareUnderPointer = [&] {
        return double(canvas()->mapFrom(viewport, pointer).x()) / canvas()->width();
    };
    const double before = shareUnderPointer();

    // Without Ctrl the wheel leaves the scale alone.
    turnWheel(canvas()->mapFrom(viewport, pointer), 1, Qt::NoModifier);
    EXPECT_EQ(shownPercent(), fitted);

    turnWheel(canvas()->mapFrom(viewport, pointer), 1, Qt::ControlModifier);
    const int larger = shownPercent();
    EXPECT_GT(larger, fitted);
    EXPECT_EQ(canvas()->width(), std::lround(1600 * larger / 100.0));
    // The point of the picture under the pointer stays under it.
    EXPECT_NEAR(shareUnderPointer(), before, 0.01);
    EXPECT_TRUE(isNear(viewport->grab().toImage().pixelColor(pointer), kBlue));

    turnWheel(canvas()->mapFrom(viewport, pointer), 2, Qt::ControlModifier);
    EXPECT_GT(shownPercent(), larger);
    EXPECT_NEAR(shareUnderPointer(), before, 0.01);
    turnWheel(canvas()->mapFrom(viewport, pointer), -3, Qt::ControlModifier);
    EXPECT_LT(shownPercent(), larger);
    EXPECT_TRUE(control<QPushButton>("cmdZoomFit")->isEnabled());
}

TEST_F(ExhibitPaneTest, TheExhibitButtonAndWindowWorkAsBeforeWithThePaneShown) {
    ASSERT_NO_FATAL_FAILURE(openLaidOut());
    click("cmdExhibitBeside");
    stepTo(wide);
    click("cmdZoomIn");
    const int zoomed = shownPercent();

    QTest::mouseClick(control<QWidget>("Picture1"), Qt::LeftButton);
    platform::Form* form2c = Forms::find(windows::Form2C);
    ASSERT_NE(form2c, nullptr);
    EXPECT_TRUE(form2c->isVisible());
    EXPECT_FALSE(window->isVisible());
    // At the picture's own size from the top left corner: red as far as 800 pixels across.
    const QImage shown = exhibit_test::shownPicture(form2c);
    for (int x : {5, 400, std::min(shown.width() - 1, 790)})
        EXPECT_TRUE(isNear(shown.pixelColor(x, 10), kRed)) << x;

    click("Command1", windows::Form2C);
    settle();
    ASSERT_TRUE(window->isVisible());
    EXPECT_FALSE(Forms::isLoaded(windows::Form2C));
    layOut();
    EXPECT_EQ(shownId(), wide);
    // The pane is as the candidate left it.
    EXPECT_TRUE(pane()->isVisible());
    EXPECT_EQ(shownPercent(), zoomed);
    expectShownFor(wide);
}

TEST_F(ExhibitPaneTest, TheNextExamOpensWithThePaneAsTheCandidateLeftIt) {
    ASSERT_NO_FATAL_FAILURE(openLaidOut());
    click("cmdExhibitBeside");
    layOut();
    const int defaultWidth = pane()->width();
    QSplitterHandle* handle = splitter()->handle(1);
    const QPoint grip = handle->rect().center();
    QTest::mousePress(handle, Qt::LeftButton, {}, grip);
    QTest::mouseMove(handle, grip + QPoint(150, 0));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, grip + QPoint(150, 0));
    layOut();
    const int dragged = pane()->width();
    EXPECT_NEAR(dragged, defaultWidth - 150, 2);

    // Off and on keeps the width it was dragged to.
    click("cmdExhibitBeside");
    click("cmdExhibitBeside");
    layOut();
    EXPECT_NEAR(pane()->width(), dragged, 2);

    // A fresh exam window, as after the score sheet's Exit.
    Forms::unload(windows::Form211);
    settle();
    session().QuestionNumber = 0;
    ASSERT_NO_FATAL_FAILURE(openLaidOut());
    EXPECT_TRUE(toggle()->isChecked());
    EXPECT_TRUE(pane()->isVisible());
    EXPECT_NEAR(pane()->width(), dragged, 2);
    expectShownFor(shownId());
}

} // namespace
