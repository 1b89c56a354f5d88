// The exam-day tools together over the shipped bank, on a 1280 x 1024 screen under a window
// manager: the exam window maximised with its texts at 200 % in High contrast, the exhibit
// beside a question that has one, a choice struck out and another chosen; and the item
// review screen part way through an exam, with answers, two "Choose two" questions holding
// one mark each, a mark for review and time spent. Each window is saved as a picture in the
// folder CORVANTI_SHOTS names, when it names one.
#include "DesktopTest.h"
#include "TestPaths.h"

#include "../exam/ItemReviewTest.h"

#include "bankbuilder/BankSource.h"
#include "exam/ExhibitPane.h"
#include "question/DisplayScheme.h"
#include "question/DisplayTools.h"
#include "question/QuestionPanel.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QScreen>

namespace {

namespace Forms = platform::Forms;

const QString kContent = QStringLiteral(CORVANTI_SOURCE_DIR "/content");

class ExamDayShotsTest : public exam_test::ItemReviewTest {
protected:
    // The shipped bank, built from its source, with its exhibit pictures beside it.
    void SetUp() override {
        testing_support::GuiTest::SetUp();
        bankbuilder::SourceOptions options;
        options.expectedQuestions = 71;
        const bankbuilder::LoadedSource source =
            bankbuilder::loadBankSource(kContent + QStringLiteral("/bank"), options);
        ASSERT_TRUE(source.problems.isEmpty());
        testing_support::BankRecipe recipe = testing_support::BankRecipe::built(source.bank);
        QDirIterator pictures(kContent + QStringLiteral("/exhibits"), QDir::Files);
        while (pictures.hasNext()) {
            QFile file(pictures.next());
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
            recipe.withFile(QStringLiteral("exhibits/") + pictures.fileName(), file.readAll());
        }
        bank.emplace(testing_support::TestBank::open(testing_support::makeBank(workDir(), recipe)));
        exam_test::lastScoring().reset();
        useScoreSheetStandIn();
    }
    void TearDown() override {
        question::showScheme(question::Scheme::Standard);
        ItemReviewTest::TearDown();
    }

    QVariant shownField(const char* column) {
        return bank->scalar(QStringLiteral("SELECT %1 FROM IIS_Exam1 WHERE ID = %2")
                                .arg(QLatin1String(column))
                                .arg(shownId()));
    }
    bool shownHasExhibit() { return !shownField("diagram1").toString().isEmpty(); }
    bool shownIsSingle() {
        return shownField("question_type").toString() == QStringLiteral("single_answer");
    }
    bool shownAsksForTwo() {
        return !shownIsSingle() &&
               shownField("question").toString().contains(QStringLiteral("(Choose two.)"));
    }

    // The window on screen as the window manager keeps it, maximised.
    static void settleMaximised(QWidget* window) {
        const desktop_test::ManagedWindow managed = desktop_test::settledWindow(*window);
        EXPECT_TRUE(managed.maximised()) << managed;
        QTest::qWait(100);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }

    // Every control shown lies wholly inside the window and is not cut by its frame.
    static void expectNothingCut(QWidget* window) {
        for (QWidget* control : window->findChildren<QWidget*>()) {
            if (!control->isVisible() || control->isWindow())
                continue;
            const std::string name = desktop_test::controlName(*control);
            const QRect inWindow(control->mapTo(window, QPoint(0, 0)), control->size());
            EXPECT_TRUE(window->rect().contains(inWindow)) << name << " lies outside the window";
        }
    }
};

TEST_F(ExamDayShotsTest, ExamWindowAtTheLargestTextInHighContrastWithTheExhibitBeside) {
    exam::Form211* window = openExam(1);
    ASSERT_NE(window, nullptr);
    settleMaximised(window);
    window->raise();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    for (int step = 0; step < 5; ++step)
        QTest::keyClick(window, Qt::Key_Plus, Qt::ControlModifier);
    ASSERT_EQ(session().TextSizePercent, 200);
    question::chooseScheme(session(), question::Scheme::HighContrast);

    // A single-answer question with an exhibit; the exhibit shown beside it.
    for (int step = 0; step < 71 && !(shownHasExhibit() && shownIsSingle()); ++step)
        click("CmdNextQ");
    ASSERT_TRUE(shownHasExhibit() && shownIsSingle());
    auto* beside = control<QPushButton>("cmdExhibitBeside");
    ASSERT_NE(beside, nullptr);
    clickWidget(beside);
    auto* pane = control<exam::ExhibitPane>("paneExhibit");
    ASSERT_NE(pane, nullptr);
    QTest::qWait(100);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);

    clickWidget(choice(2), Qt::RightButton);
    answer(3);
    passSeconds(1); // the clock shows the time left from its first tick on
    QTest::qWait(100);

    // What the picture must show.
    EXPECT_TRUE(window->isMaximized());
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(area.adjusted(0, 0, 1, 1).contains(window->frameGeometry()));
    ASSERT_TRUE(pane->isVisible());
    EXPECT_TRUE(pane->picture().hasPicture());
    EXPECT_TRUE(pane->notice().isEmpty()) << pane->notice().toStdString();
    auto* canvas = control<QWidget>("imgExhibit");
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(canvas->isVisible());
    EXPECT_GT(canvas->width(), 200);
    EXPECT_GT(canvas->height(), 100);
    EXPECT_EQ(session().TextSizePercent, 200);
    EXPECT_EQ(question::shownScheme(), question::Scheme::HighContrast);
    EXPECT_EQ(window->palette().color(QPalette::Window),
              question::schemePalette(question::Scheme::HighContrast, QPalette())
                  .color(QPalette::Window));
    auto* panel = window->findChild<question::QuestionPanel*>();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->choiceBoxes()[1]->font().strikeOut());
    EXPECT_FALSE(panel->choiceBoxes()[2]->font().strikeOut());
    EXPECT_TRUE(choice(3)->isChecked());
    EXPECT_FALSE(choice(2)->isChecked());
    EXPECT_EQ(control<QLabel>("lblClock")->text(), QStringLiteral("01:29:59"));
    expectNothingCut(window);
    desktop_test::saveShot(*window, QStringLiteral("exam-day-exhibit-200-high-contrast.png"));
}

TEST_F(ExamDayShotsTest, ItemReviewPartWayThroughWithIncompleteQuestions) {
    exam::Form211* window = openExam(1);
    ASSERT_NE(window, nullptr);
    settleMaximised(window);

    // Step through the first questions: single-answer ones answered, the first two
    // "Choose two" ones given one mark each, the third question marked for review, and
    // some time on each.
    int answered = 0;
    int incomplete = 0;
    for (int n = 1; n <= 71 && (answered < 5 || incomplete < 2); ++n) {
        if (shownIsSingle() && answered < 5) {
            answer(1 + n % 4);
            ++answered;
        } else if (shownAsksForTwo() && incomplete < 2) {
            answer(1 + n % 4);
            ++incomplete;
        }
        if (n == 3)
            markForReview();
        passSeconds(17 + 11 * (n % 5));
        click("CmdNextQ");
    }
    ASSERT_EQ(answered, 5);
    ASSERT_EQ(incomplete, 2);

    exam::frmItemReview* screen = openReview();
    ASSERT_NE(screen, nullptr);
    settleMaximised(screen);
    const QString summary = control<QLabel>("lblSummary", windows::frmItemReview)->text();
    EXPECT_EQ(summary.toStdString(), "71 questions: 5 answered, 64 unanswered, 1 marked for "
                                     "review, 2 incomplete.");
    int listedIncomplete = 0;
    for (const QStringList& row : listedRows())
        listedIncomplete += row[1] == QStringLiteral("\u25D0 Incomplete") ? 1 : 0;
    EXPECT_EQ(listedIncomplete, 2);
    EXPECT_NE(listedRows()[0][3], QStringLiteral("0:00"));
    expectNothingCut(screen);
    desktop_test::saveShot(*screen, QStringLiteral("exam-day-item-review.png"));
}

} // namespace
