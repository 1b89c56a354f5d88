// Progress drawn around the study model, through the real windows: the readiness line and
// what costs the most, the categories' mastery weakest first, the weakest objectives, the
// questions due with the way into the drill on them, and the exam date and target
// retention kept in the bank and taking effect at once.
#include "ProgressTest.h"
#include "TestPaths.h"

#include "bankbuilder/BankSource.h"

#include "data/Connection.h"
#include "data/DrillPool.h"
#include "data/ExamConstants.h"
#include "data/Schema.h"
#include "progress/MasteryBars.h"
#include "results/Scoring.h"
#include "study/StudyTexts.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QImage>
#include <QRegularExpression>
#include <QSpinBox>

using namespace progress_test;

namespace {

constexpr qint64 kDay = 24 * 3600;

class ProgressStudyTest : public ProgressTest {
protected:
    QString bankPath() const { return QDir(workDir()).filePath(schema::kBankFileName); }

    // Three exams of three categories with known marks: category 2 loses the most, then
    // category 1, category 0 nothing.
    void takeThreeExams() {
        for (int exam = 1; exam <= 3; ++exam)
            arrangeExam(exam, 3);
        markExam(1,
                 [](int i) { return i % 3 == 2 && i < 36 ? Answering::Wrong : Answering::Right; });
        takeExam(1, QStringLiteral("Ada"), 60);
        markExam(2, [](int i) {
            if (i % 3 == 1 && i < 15)
                return Answering::Wrong;
            return i % 3 == 2 && i < 30 ? Answering::Unanswered : Answering::Right;
        });
        takeExam(2, QStringLiteral("Ada"), 60);
        markExam(3,
                 [](int i) { return i % 3 == 2 && i < 21 ? Answering::Wrong : Answering::Right; });
        takeExam(3, QStringLiteral("Ada"), 60);
        ASSERT_TRUE(desktop().messages.empty());
        ASSERT_EQ(count(QStringLiteral("progress_attempts")), 3);
    }

    // The study model over the bank as it is now, worked out apart from the window.
    study::StudyView modelOfBank(const QDateTime& now) {
        data::Connection connection = data::Connection::open(bankPath());
        sqlite::Database& db = connection.database();
        const drillpool::Pool pool = drillpool::readPool(db);
        const study::ExamShape shape = study::examShape(pool, 0, exam_constants::kQuestionsPerExam,
                                                        exam_constants::kPassScore, scoring::score);
        return study::evaluate(history::answerLog(db), history::studySettings(db), shape,
                               history::predictionOutcomes(db), history::wallSeconds(now),
                               shape.categoryNames);
    }

    static QString text(QWidget* window, const char* name) {
        auto* label = part<QLabel>(window, name);
        return label == nullptr ? QString() : label->text();
    }
    static int dueShown(QWidget* window) {
        static const QRegularExpression due(QStringLiteral("^Due for review: (\\d+) questions?$"));
        const QRegularExpressionMatch match = due.match(text(window, "lblDue"));
        return match.hasMatch() ? match.captured(1).toInt() : -1;
    }
};

TEST_F(ProgressStudyTest, BeforeAnyAttemptReadinessSaysWhatIsMissing) {
    arrangeExam(1, 3);
    progress::frmProgress* window = openProgress();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->showing(), progress::frmProgress::Showing::Empty);
    auto* readiness = part<QLabel>(window, "lblReadiness");
    ASSERT_NE(readiness, nullptr);
    EXPECT_TRUE(readiness->isVisible());
    EXPECT_TRUE(readiness->text().startsWith(QStringLiteral("Readiness: not enough answers yet")))
        << readiness->text().toStdString();
    EXPECT_EQ(text(window, "lblDue"), QStringLiteral("Due for review: 0 questions"));
    EXPECT_FALSE(part<QPushButton>(window, "cmdReviewDue")->isEnabled());
    EXPECT_FALSE(part<QLabel>(window, "lblTrust")->isVisible());
    EXPECT_FALSE(part<progress::MasteryBars>(window, "fraMastery")->isVisible());
    // The settings can be made before any answer.
    EXPECT_TRUE(part<QCheckBox>(window, "chkExamDate")->isEnabled());
    EXPECT_FALSE(part<QCheckBox>(window, "chkExamDate")->isChecked());
    EXPECT_FALSE(part<QDateEdit>(window, "dtpExamDate")->isEnabled());
    EXPECT_EQ(part<QSpinBox>(window, "spnTargetRetention")->value(), 90);
    EXPECT_EQ(text(window, "lblRetention"), study::retentionSentence(0.9));
}

// A month after three exams: the readiness line with its range, the bars weakest first,
// every question answered due again, all as the model gives them over the bank.
TEST_F(ProgressStudyTest, AfterThreeExamsReadinessMasteryAndDue) {
    takeThreeExams();
    const QDateTime later = QDateTime::currentDateTime().addDays(30);
    session().StudyNow = later;
    progress::frmProgress* window = openProgress();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->showing(), progress::frmProgress::Showing::History);

    static const QRegularExpression line(QStringLiteral(
        "^Readiness: (\\d+) % chance of passing the next exam \\(80 % range (\\d+)–(\\d+) %\\)$"));
    const QRegularExpressionMatch readiness = line.match(text(window, "lblReadiness"));
    ASSERT_TRUE(readiness.hasMatch()) << text(window, "lblReadiness").toStdString();
    EXPECT_LE(readiness.captured(2).toInt(), readiness.captured(1).toInt());
    EXPECT_GE(readiness.captured(3).toInt(), readiness.captured(1).toInt());
    const study::StudyView model = modelOfBank(later);
    EXPECT_EQ(text(window, "lblReadiness"), model.readinessLine);
    EXPECT_EQ(text(window, "lblCosts"), model.costLine);
    EXPECT_TRUE(text(window, "lblCosts").contains(QStringLiteral("Category 2")))
        << text(window, "lblCosts").toStdString();

    auto* bars = part<progress::MasteryBars>(window, "fraMastery");
    ASSERT_NE(bars, nullptr);
    EXPECT_TRUE(bars->isVisible());
    QStringList order;
    for (const study::Mastery& m : bars->shown())
        order << m.name;
    EXPECT_EQ(order, (QStringList{"Category 2", "Category 1", "Category 0"}));
    for (const study::Mastery& m : bars->shown()) {
        EXPECT_LE(m.low, m.mean);
        EXPECT_GE(m.high, m.mean);
        EXPECT_LT(m.low, m.high);
    }

    // 213 questions seen, the newest answer of each a month old: every one is due.
    EXPECT_EQ(dueShown(window), 213);
    EXPECT_TRUE(part<QPushButton>(window, "cmdReviewDue")->isEnabled());
    // Fewer than five exams carry a stored readiness: no sentence on trust yet.
    EXPECT_FALSE(part<QLabel>(window, "lblTrust")->isVisible());
}

// The exam date and the target retention are kept in the bank and change the figures at
// once; nothing else in the bank changes.
TEST_F(ProgressStudyTest, ExamDateAndTargetRetentionAreStoredAndTakeEffect) {
    takeThreeExams();
    const QStringList history = {QStringLiteral("study_settings")};
    const testing_support::BankSnapshot before =
        testing_support::BankSnapshot::take(bankPath(), history);
    // Two days on, every question answered is due again.
    const QDateTime later = QDateTime::currentDateTime().addDays(2);
    session().StudyNow = later;
    progress::frmProgress* window = openProgress();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(dueShown(window), 213);

    // With the exam today, a question whose recall today already meets the target needs no
    // review before it: only the missed ones are due.
    auto* check = part<QCheckBox>(window, "chkExamDate");
    auto* date = part<QDateEdit>(window, "dtpExamDate");
    QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(5, check->height() / 2));
    ASSERT_TRUE(check->isChecked());
    EXPECT_TRUE(date->isEnabled());
    date->setFocus();
    date->setDate(later.date());
    settle();
    {
        TestBank stored = TestBank::open(bankPath());
        const history::StudySettings settings = history::studySettings(stored.database());
        ASSERT_TRUE(settings.examDate.has_value());
        EXPECT_EQ(*settings.examDate, later.date());
    }
    const int dueWithDate = dueShown(window);
    EXPECT_GT(dueWithDate, 0);
    EXPECT_LT(dueWithDate, 213);
    EXPECT_EQ(dueWithDate, static_cast<int>(modelOfBank(later).due.size()));

    // No exam date, and a lower target: stored, said, and the reviews come later.
    check->click();
    ASSERT_FALSE(check->isChecked());
    EXPECT_EQ(dueShown(window), 213);
    auto* retention = part<QSpinBox>(window, "spnTargetRetention");
    retention->setFocus();
    for (int i = 0; i < 10; ++i)
        QTest::keyClick(retention, Qt::Key_Down);
    EXPECT_EQ(retention->value(), 80);
    EXPECT_EQ(text(window, "lblRetention"), study::retentionSentence(0.80));
    {
        TestBank stored = TestBank::open(bankPath());
        const history::StudySettings settings = history::studySettings(stored.database());
        EXPECT_FALSE(settings.examDate.has_value());
        EXPECT_DOUBLE_EQ(settings.targetRetention, 0.80);
    }
    EXPECT_LT(dueShown(window), 213);
    EXPECT_EQ(dueShown(window), static_cast<int>(modelOfBank(later).due.size()));

    // Opened again, the window shows what is kept.
    platform::Forms::unload(windows::frmProgress);
    window = openProgress();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(part<QSpinBox>(window, "spnTargetRetention")->value(), 80);
    EXPECT_FALSE(part<QCheckBox>(window, "chkExamDate")->isChecked());
    EXPECT_TRUE(desktop().messages.empty());
    // Only the study settings were written.
    EXPECT_TRUE(testing_support::BankSnapshot::take(bankPath(), history) == before);
}

// The button beside the due count opens the drill set-up and asks it for the due source.
TEST_F(ProgressStudyTest, ReviewDueOpensTheDrillSetUpOnTheDueSource) {
    takeThreeExams();
    session().StudyNow = QDateTime::currentDateTime().addDays(30);
    progress::frmProgress* window = openProgress();
    ASSERT_NE(window, nullptr);
    auto* review = part<QPushButton>(window, "cmdReviewDue");
    ASSERT_TRUE(review->isEnabled());
    QTest::mouseClick(review, Qt::LeftButton);
    settle();
    platform::Form* setUp = platform::Forms::find(windows::frmDrillSetup);
    ASSERT_NE(setUp, nullptr);
    EXPECT_TRUE(setUp->isVisible());
    EXPECT_FALSE(platform::Forms::isLoaded(windows::frmProgress));
}

// Long category names read whole beside their bars at 1280 x 1024, and the weakest
// objectives are listed whole.
TEST_F(ProgressStudyTest, MasteryNamesAreNeverCut) {
    arrangeExam(1, 3);
    const QString longName =
        QStringLiteral("Operational procedures, safety and environmental impacts of hardware");
    bank->exec(QStringLiteral("UPDATE cat SET cat_desc = '%1' WHERE cat_desc = 'Category 1'")
                   .arg(longName));
    markExam(1, [](int i) { return i % 3 == 1 && i < 30 ? Answering::Wrong : Answering::Right; });
    takeExam(1, QStringLiteral("Ada"), 5);
    progress::frmProgress* window = openProgress();
    ASSERT_NE(window, nullptr);
    window->setWindowState(Qt::WindowNoState);
    window->resize(1280, 1024);
    settle();
    auto* bars = part<progress::MasteryBars>(window, "fraMastery");
    ASSERT_NE(bars, nullptr);
    ASSERT_EQ(bars->shown().size(), 3U);
    bool sawLong = false;
    for (int r = 0; r < 3; ++r) {
        const QString name = progress::MasteryBars::nameText(bars->shown()[static_cast<size_t>(r)]);
        sawLong = sawLong || name.contains(longName);
        const QRect rect = bars->nameRect(r);
        EXPECT_GE(rect.width(), bars->fontMetrics().horizontalAdvance(name)) << r;
        EXPECT_TRUE(bars->rect().contains(rect)) << r;
        EXPECT_LT(rect.right(), bars->barRect(r).left()) << r;
        EXPECT_TRUE(bars->rect().contains(bars->barRect(r))) << r;
    }
    EXPECT_TRUE(sawLong);
    EXPECT_GE(bars->width(), bars->minimumSizeHint().width());
    EXPECT_GE(bars->height(), bars->minimumSizeHint().height());
    // The bars lie wholly inside the window.
    const QRect inWindow(bars->mapTo(window, QPoint(0, 0)), bars->size());
    EXPECT_TRUE(window->rect().contains(inWindow));
}

// A candidate of the shipped bank over five weeks: seven exams, their answers right by
// each category's ability (a little more each time, fixed, no clock-seeded chance), the
// readiness stored as each exam started.
class RealisticHistoryTest : public ProgressStudyTest {
protected:
    void SetUp() override {
        testing_support::GuiTest::SetUp();
        const bankbuilder::LoadedSource source =
            bankbuilder::loadBankSource(QStringLiteral(CORVANTI_SOURCE_DIR "/content/bank"));
        ASSERT_TRUE(source.problems.isEmpty());
        bank.emplace(TestBank::open(
            testing_support::makeBank(workDir(), testing_support::BankRecipe::built(source.bank))));
        Module2::Main(session());
    }

    void enterHistory(const QDateTime& now) {
        static const int ability[] = {900, 840, 640, 870, 760, 930, 610, 820, 880};
        const int daysAgo[] = {34, 30, 26, 19, 12, 6, 2};
        sqlite::Database& db = bank->database();
        for (int k = 0; k < 7; ++k) {
            const int exam = 1 + k % 3;
            const QDateTime ended = now.addDays(-daysAgo[k]).addSecs(-3600 * (k % 4));
            ASSERT_FALSE(history::recordPrediction(db, exam, ended.addSecs(-4500), 0.25 + 0.08 * k,
                                                   660 + 22 * k));
            sqlite::Transaction transaction(db);
            history::AttemptRecord record;
            record.exam = exam;
            record.candidate = QStringLiteral("Mira Ostrander");
            record.endedAt = ended;
            record.secondsUsed = 3900 + 120 * k;
            record.passScore = 750;
            // The categories as the score sheet hands them over; their figures follow below.
            const std::vector<QVariant> categories =
                bank->column(QStringLiteral("SELECT catid FROM %1 GROUP BY catid ORDER BY catid")
                                 .arg(schema::answerSheetTable(exam)));
            for (const QVariant& category : categories) {
                const int count =
                    bank->scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE catid = %2")
                                     .arg(schema::answerSheetTable(exam))
                                     .arg(category.toInt()))
                        .toInt();
                record.categories.push_back({category.toInt(),
                                             drillpool::categoryNames(db)[category.toInt()], count,
                                             0, 0});
            }
            ASSERT_FALSE(history::recordAttempt(db, record));
            const qlonglong id = bank->scalar(QStringLiteral("SELECT max(attempt_id) FROM "
                                                             "progress_attempts"))
                                     .toLongLong();
            QString levels;
            for (int c = 0; c < 9; ++c)
                levels += QStringLiteral(" WHEN %1 THEN %2").arg(c).arg(ability[c] + 15 * k);
            const QString sheet = schema::answerSheetTable(exam);
            db.exec(QStringLiteral("UPDATE progress_answers SET answered = 1, correct = "
                                   "((question_id * 7919 + attempt_id * 104729) %% 1000) < "
                                   "(SELECT CASE s.catid%1 END FROM %2 AS s WHERE s.ID = "
                                   "progress_answers.question_id) WHERE attempt_id = %3")
                        .arg(levels, sheet)
                        .arg(id)
                        .replace(QStringLiteral("%%"), QStringLiteral("%")));
            db.exec(QStringLiteral("UPDATE progress_categories SET correct = (SELECT count(*) "
                                   "FROM progress_answers AS a INNER JOIN %1 AS s ON s.ID = "
                                   "a.question_id WHERE a.attempt_id = %2 AND a.correct AND "
                                   "s.catid = progress_categories.category) WHERE attempt_id = %2")
                        .arg(sheet)
                        .arg(id));
            db.exec(QStringLiteral("UPDATE progress_categories SET percent = correct * 100 / "
                                   "questions WHERE attempt_id = %1 AND questions > 0")
                        .arg(id));
            const int wrong = bank->scalar(QStringLiteral("SELECT count(*) FROM progress_answers "
                                                          "WHERE attempt_id = %1 AND NOT correct")
                                               .arg(id))
                                  .toInt();
            const int score = scoring::score(exam_constants::kQuestionsPerExam, wrong);
            db.exec(QStringLiteral("UPDATE progress_attempts SET score = %1, passed = %2 WHERE "
                                   "attempt_id = %3")
                        .arg(score)
                        .arg(score >= 750 ? 1 : 0)
                        .arg(id));
            transaction.commit();
        }
    }
};

// Drawn whole at 1280 x 1024: every figure present, no name cut. With CORVANTI_SHOTS set
// to a folder, the window is saved there as a picture.
TEST_F(RealisticHistoryTest, ProgressShowsEveryFigureWhole) {
    const QDateTime now = QDateTime::currentDateTime();
    enterHistory(now);
    session().StudyNow = now;
    progress::frmProgress* window = openProgress();
    ASSERT_NE(window, nullptr);
    window->setWindowState(Qt::WindowNoState);
    window->resize(1280, 1024);
    settle();
    ASSERT_EQ(window->showing(), progress::frmProgress::Showing::History);
    EXPECT_TRUE(window->studyView().readiness.enough) << text(window, "lblReadiness").toStdString();
    EXPECT_TRUE(part<QLabel>(window, "lblTrust")->isVisible());
    EXPECT_EQ(text(window, "lblTrust"), window->studyView().trustLine);
    auto* bars = part<progress::MasteryBars>(window, "fraMastery");
    ASSERT_EQ(bars->shown().size(), 9U);
    for (int r = 0; r < 9; ++r) {
        const QString name = progress::MasteryBars::nameText(bars->shown()[static_cast<size_t>(r)]);
        EXPECT_GE(bars->nameRect(r).width(), bars->fontMetrics().horizontalAdvance(name)) << r;
        EXPECT_TRUE(bars->rect().contains(bars->barRect(r))) << r;
    }
    EXPECT_TRUE(window->rect().contains(QRect(bars->mapTo(window, QPoint(0, 0)), bars->size())));
    // The weakest objectives, each with its number and title.
    const QStringList objectives = text(window, "lblObjectives").split(QLatin1Char('\n'));
    ASSERT_EQ(objectives.size(), 6) << text(window, "lblObjectives").toStdString();
    static const QRegularExpression objective(
        QStringLiteral("^\\d+\\.\\d+ \\S.*: \\d+ % \\(\\d+–\\d+ %\\)$"));
    for (int i = 1; i < objectives.size(); ++i)
        EXPECT_TRUE(objective.match(objectives[i]).hasMatch()) << objectives[i].toStdString();
    const QByteArray shots = qgetenv("CORVANTI_SHOTS");
    if (!shots.isEmpty()) {
        EXPECT_TRUE(window->grab().save(QDir(QString::fromLocal8Bit(shots))
                                            .filePath(QStringLiteral("progress-realistic.png"))));
    }
}

} // namespace
