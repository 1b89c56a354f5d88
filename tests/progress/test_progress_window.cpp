// The progress history through the real windows: practice exams ended in the exam window
// and the score sheet are kept with their categories and answers; the Progress window,
// opened from the Review menu, lists them, draws them and exports them; Clear History
// removes them and nothing else.
#include "ModalBoxes.h"
#include "ProgressTest.h"

#include "progress/ChartLoader.h"
#include "progress/MasteryBars.h"

#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSet>
#include <QtCharts/QChartView>
#include <QtCharts/QHorizontalBarSeries>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QLineSeries>
#include <QtCharts/QScatterSeries>

#include <QDate>
#include <QFile>
#include <QFileDialog>
#include <QGraphicsTextItem>
#include <QHeaderView>
#include <QMenu>
#include <QStyle>
#include <QTableWidget>
#include <QTextDocument>

using namespace progress_test;

namespace {

QChart* chartOf(QWidget* window, const char* name) {
    auto* view = part<QChartView>(window, name);
    return view == nullptr ? nullptr : view->chart();
}

QLineSeries* lineNamed(QChart* chart, const QString& name) {
    for (QAbstractSeries* series : chart->series()) {
        if (series->name() == name)
            return qobject_cast<QLineSeries*>(series);
    }
    return nullptr;
}

QXYSeries* seriesNamed(QChart* chart, const QString& name) {
    for (QAbstractSeries* series : chart->series()) {
        if (series->name() == name)
            return qobject_cast<QXYSeries*>(series);
    }
    return nullptr;
}

std::vector<int> scoresOf(const QXYSeries* line) {
    std::vector<int> scores;
    for (const QPointF& point : line->points())
        scores.push_back(static_cast<int>(point.y()));
    return scores;
}

// The window laid out on a 1280 x 1024 screen.
void layOut(QWidget* window) {
    window->setWindowState(Qt::WindowNoState);
    window->setGeometry(0, 0, 1280, 1024);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

// The room a table's cell gives its text: the column less the item delegate's margins.
int textRoom(const QTableView* table, int column) {
    return table->columnWidth(column) -
           2 * (table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1);
}

// Every cell of a table and every header shows its text whole, and the columns fit the
// table without scrolling sideways.
void expectNothingCut(const QTableView* table) {
    SCOPED_TRACE(table->objectName().toStdString());
    const QAbstractItemModel* model = table->model();
    const QFontMetrics metrics(table->font());
    const QFontMetrics headerMetrics(table->horizontalHeader()->font());
    int columns = 0;
    for (int c = 0; c < model->columnCount(); ++c) {
        const QString header = model->headerData(c, Qt::Horizontal).toString();
        EXPECT_GE(table->columnWidth(c), headerMetrics.horizontalAdvance(header))
            << header.toStdString();
        for (int r = 0; r < model->rowCount(); ++r) {
            const QString text = model->index(r, c).data().toString();
            EXPECT_GE(textRoom(table, c), metrics.horizontalAdvance(text))
                << text.toStdString() << " in " << header.toStdString();
        }
        columns += table->columnWidth(c);
    }
    EXPECT_LE(columns, table->viewport()->width());
}

// The names of the shipped bank's categories, the longest among them.
const QStringList kShippedCategories = {QStringLiteral("Hardware and Peripherals"),
                                        QStringLiteral("Networking"),
                                        QStringLiteral("Mobile Devices"),
                                        QStringLiteral("Operating Systems"),
                                        QStringLiteral("Software Troubleshooting"),
                                        QStringLiteral("Security"),
                                        QStringLiteral("Virtualization and Cloud Computing"),
                                        QStringLiteral("Hardware and Network Troubleshooting"),
                                        QStringLiteral("Operational Procedures")};

class ProgressWindowTest : public ProgressTest {};

TEST_F(ProgressWindowTest, TheReviewMenuHasProgressAfterASeparator) {
    auto* review = Forms::find(windows::Form1)->findChild<QMenu*>(QStringLiteral("mnuFile"));
    ASSERT_NE(review, nullptr);
    const QList<QAction*> items = review->actions();
    ASSERT_EQ(items.size(), 6);
    EXPECT_EQ(items[0]->objectName(), QStringLiteral("menuFileSubExam1"));
    EXPECT_TRUE(items[3]->isSeparator());
    EXPECT_EQ(items[4]->objectName(), QStringLiteral("mnuProgress"));
    EXPECT_EQ(items[5]->objectName(), QStringLiteral("mnuDrill")); // the drill comes last
    EXPECT_EQ(items[4]->text(), QStringLiteral("&Progress..."));
    EXPECT_TRUE(items[4]->shortcut().isEmpty());

    progress::frmProgress* window = openProgress();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Progress"));
    QTest::mouseClick(part<QPushButton>(window, "cmdClose"), Qt::LeftButton);
    settle();
    EXPECT_FALSE(Forms::isLoaded(windows::frmProgress));
    EXPECT_TRUE(Forms::find(windows::Form1)->isVisible());
}

// An exam ended in the exam window is kept whole: its facts, each category as the score
// sheet worked it out, and every question's marks.
TEST_F(ProgressWindowTest, AnEndedExamIsKeptWithItsCategoriesAndAnswers) {
    arrangeExam(2, 3);
    // Questions 0-9 wrong, 10-14 left unanswered, the rest right: 15 wrong, 56 right.
    markExam(2, [](int i) {
        return i < 10 ? Answering::Wrong : i < 15 ? Answering::Unanswered : Answering::Right;
    });
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    platform::Form* sheet = takeExam(2, QStringLiteral("Ada Lovelace"), 125, false);
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(desktop().messages.empty());
    EXPECT_EQ(sheet->findChild<QLabel*>(QStringLiteral("lblScoreObtained"))->text(),
              QStringLiteral("788/1000"));

    ASSERT_EQ(count(QStringLiteral("progress_attempts")), 1);
    TestBank& stored = *bank;
    const QVariant endedAt =
        stored.scalar(QStringLiteral("SELECT ended_at FROM progress_attempts"));
    const QDateTime ended = QDateTime::fromString(endedAt.toString(), Qt::ISODate);
    EXPECT_GE(ended, before.addMSecs(-before.time().msec()));
    EXPECT_LE(ended, QDateTime::currentDateTime());
    EXPECT_EQ(stored
                  .scalar(QStringLiteral("SELECT exam || '|' || candidate || '|' || seconds_used "
                                         "|| '|' || score || '|' || pass_score || '|' || passed "
                                         "FROM progress_attempts"))
                  .toString(),
              QStringLiteral("2|Ada Lovelace|125|788|750|1"));

    // The categories as cat_scores holds them, with their names.
    std::vector<QStringList> categories;
    for (const QVariant& row :
         column(QStringLiteral("SELECT questions || '|' || correct || '|' || percent || '|' || "
                               "category || '|' || name FROM progress_categories ORDER BY "
                               "category")))
        categories.push_back(row.toString().split(QLatin1Char('|')));
    const std::vector<QStringList> sheetRows = bank->categoryScores();
    ASSERT_EQ(categories.size(), 3U);
    ASSERT_EQ(sheetRows.size(), 3U);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(categories[i].mid(0, 3), sheetRows[i]) << i;
        EXPECT_EQ(categories[i][3], QString::number(i));
        EXPECT_EQ(categories[i][4], QStringLiteral("Category %1").arg(i));
    }

    // Every question: the marks given, right or wrong, answered or not.
    EXPECT_EQ(count(QStringLiteral("progress_answers")), 71);
    EXPECT_EQ(stored.scalar(QStringLiteral("SELECT sum(correct) FROM progress_answers")).toInt(),
              56);
    EXPECT_EQ(stored.scalar(QStringLiteral("SELECT sum(answered) FROM progress_answers")).toInt(),
              66);
    const ArrangedQuestion& wrong = questions.at(2)[3];
    QString given;
    for (const int mark : testing_support::wrongMarks(wrong.key))
        given += QString::number(mark);
    EXPECT_EQ(stored
                  .scalar(QStringLiteral("SELECT given1 || given2 || given3 || given4 || '|' || "
                                         "correct || answered FROM progress_answers WHERE "
                                         "question_id = %1")
                              .arg(wrong.id))
                  .toString(),
              given + QStringLiteral("|01"));
    EXPECT_EQ(stored
                  .scalar(QStringLiteral("SELECT correct || answered FROM progress_answers "
                                         "WHERE question_id = %1")
                              .arg(questions.at(2)[12].id))
                  .toString(),
              QStringLiteral("00"));

    // Going to the wrong answers and back, then Exit, adds nothing more.
    QTest::mouseClick(sheet->findChild<QPushButton*>(QStringLiteral("CmdAnswers")), Qt::LeftButton);
    QTest::mouseClick(
        Forms::find(windows::Form42)->findChild<QPushButton*>(QStringLiteral("cmdScoreRep")),
        Qt::LeftButton);
    QTest::mouseClick(sheet->findChild<QPushButton*>(QStringLiteral("CmdExit")), Qt::LeftButton);
    settle();
    EXPECT_EQ(count(QStringLiteral("progress_attempts")), 1);
    EXPECT_EQ(count(QStringLiteral("progress_answers")), 71);
}

// Four attempts over two exams: the table lists them newest first, the score chart has one
// line through every attempt with each exam's points marked and labelled, and the pass
// mark; the categories' mastery stands weakest first with the weak ones named.
TEST_F(ProgressWindowTest, TheWindowListsAndDrawsEveryAttempt) {
    arrangeExam(1, 3);
    arrangeExam(2, 3);
    // Category c holds questions c, c+3, c+6, ... (24, 24 and 23 questions).
    markExam(1, 17); // 760: categories 0 and 1 lose 6 each, category 2 loses 5
    takeExam(1, QStringLiteral("Ada"), 60);
    markExam(2, 18); // 746: fails
    takeExam(2, QStringLiteral("Ada"), 75);
    // Only category 2 wrong, wholly: 23 wrong, 676.
    markExam(1, [](int i) { return i % 3 == 2 ? Answering::Wrong : Answering::Right; });
    takeExam(1, QStringLiteral("Ada"), 90);
    markExam(1, 0); // 1000
    takeExam(1, QStringLiteral("Ada B."), 3725);
    ASSERT_TRUE(desktop().messages.empty());
    ASSERT_EQ(count(QStringLiteral("progress_attempts")), 4);

    progress::frmProgress* window = openProgress();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->showing(), progress::frmProgress::Showing::History);
    EXPECT_FALSE(part<QLabel>(window, "lblStatus")->isVisible());

    const std::vector<QStringList> rows = shownAttempts(window);
    ASSERT_EQ(rows.size(), 4U);
    const QStringList scores = {rows[0][3], rows[1][3], rows[2][3], rows[3][3]};
    EXPECT_EQ(scores, (QStringList{"1000/1000", "676/1000", "746/1000", "760/1000"}));
    EXPECT_EQ(rows[0].mid(1),
              (QStringList{"Exam #1", "Ada B.", "1000/1000", "Passed", "01:02:05"}));
    EXPECT_EQ(rows[2].mid(1), (QStringList{"Exam #2", "Ada", "746/1000", "Failed", "00:01:15"}));
    EXPECT_TRUE(rows[0][0].startsWith(
        QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat)));

    QString problem;
    ASSERT_NE(progress::chartMaker(&problem), nullptr) << problem.toStdString();
    QChart* scoresChart = chartOf(window, "chtScores");
    ASSERT_NE(scoresChart, nullptr);
    const QLineSeries* line = lineNamed(scoresChart, QStringLiteral("Score"));
    const auto* exam1 =
        qobject_cast<QScatterSeries*>(seriesNamed(scoresChart, QStringLiteral("Exam #1")));
    const auto* exam2 =
        qobject_cast<QScatterSeries*>(seriesNamed(scoresChart, QStringLiteral("Exam #2")));
    const QLineSeries* pass = lineNamed(scoresChart, QStringLiteral("Pass mark (750)"));
    ASSERT_TRUE(line && exam1 && exam2 && pass);
    EXPECT_EQ(scoresChart->series().size(), 4);
    // One line over every exam's attempts, oldest first.
    EXPECT_EQ(scoresOf(line), (std::vector<int>{760, 746, 676, 1000}));
    EXPECT_EQ(scoresOf(exam1), (std::vector<int>{760, 676, 1000}));
    EXPECT_EQ(scoresOf(exam2), (std::vector<int>{746}));
    // The exams are told apart by their markers, and every point shows its value.
    EXPECT_NE(exam1->markerShape(), exam2->markerShape());
    for (const QScatterSeries* exam : {exam1, exam2}) {
        EXPECT_TRUE(exam->pointLabelsVisible());
        EXPECT_EQ(exam->pointLabelsFormat(), QStringLiteral("@yPoint"));
    }
    EXPECT_EQ(scoresOf(pass), (std::vector<int>{750, 750}));
    // The pass line spans every point.
    EXPECT_LE(pass->at(0).x(), line->at(0).x());
    EXPECT_GE(pass->at(1).x(), line->at(3).x());

    // Category 2, lost wholly in one attempt and most in the others, is the weakest.
    auto* bars = part<progress::MasteryBars>(window, "fraMastery");
    ASSERT_NE(bars, nullptr);
    ASSERT_EQ(bars->shown().size(), 3U);
    EXPECT_EQ(bars->shown().front().name, QStringLiteral("Category 2"));
    QStringList weak;
    for (size_t i = 0; i < bars->shown().size(); ++i) {
        const study::Mastery& m = bars->shown()[i];
        if (i > 0) {
            EXPECT_GE(m.mean, bars->shown()[i - 1].mean);
        }
        if (m.weak)
            weak << m.name;
    }
    EXPECT_EQ(part<QLabel>(window, "lblWeak")->text(),
              weak.isEmpty() ? QStringLiteral("No weak category: every category's mastery is "
                                              "75 % or more.")
                             : QStringLiteral("\u26A0 Weak (mastery below 75 %): ") +
                                   weak.join(QStringLiteral(", ")));

    // The newest attempt's breakdown shows first; choosing another shows its own.
    auto* breakdown = part<QTableWidget>(window, "grdBreakdown");
    ASSERT_EQ(breakdown->rowCount(), 3);
    EXPECT_EQ(breakdown->item(2, 3)->text(), QStringLiteral("100"));
    auto* table = part<QTableView>(window, "grdAttempts");
    table->setFocus();
    QTest::keyClick(table, Qt::Key_Down);
    ASSERT_EQ(breakdown->rowCount(), 3);
    EXPECT_EQ(breakdown->item(2, 0)->text(), QStringLiteral("Category 2"));
    EXPECT_EQ(breakdown->item(2, 1)->text(), QStringLiteral("23"));
    EXPECT_EQ(breakdown->item(2, 2)->text(), QStringLiteral("0"));
    EXPECT_EQ(breakdown->item(2, 4)->text(), QStringLiteral("below 75 %"));
    EXPECT_EQ(breakdown->item(0, 4)->text(), QStringLiteral("75 % or more"));
}

TEST_F(ProgressWindowTest, AnEmptyHistorySaysWhatWillAppearAndOffersNothing) {
    progress::frmProgress* window = openProgress();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->showing(), progress::frmProgress::Showing::Empty);
    auto* status = part<QLabel>(window, "lblStatus");
    EXPECT_TRUE(status->isVisible());
    EXPECT_TRUE(status->text().startsWith(QStringLiteral("No attempt has been recorded yet.")));
    EXPECT_EQ(window->findChild<QChartView*>(), nullptr);
    EXPECT_FALSE(part<QTableView>(window, "grdAttempts")->isVisible());
    EXPECT_FALSE(part<QPushButton>(window, "cmdExport")->isEnabled());
    EXPECT_FALSE(part<QPushButton>(window, "cmdClearHistory")->isEnabled());
    EXPECT_TRUE(desktop().messages.empty());
    EXPECT_TRUE(desktop().saveDialogs.empty());
    // The sentence stands at the top, right under the heading, as high as its lines.
    layOut(window);
    const QLabel* heading = part<QLabel>(window, "lblHeading");
    EXPECT_LE(status->y(), heading->geometry().bottom() + 20);
    EXPECT_LE(status->height(), status->heightForWidth(status->width()) + 10);
}

// Names as typed, separators and quotes and line breaks included: one CSV record per
// category result, quoted where needed, with CRLF line ends, in UTF-8.
TEST_F(ProgressWindowTest, ExportWritesTheAttemptsAndCategoriesAsCsv) {
    arrangeExam(3, 2);
    const QString names[] = {QStringLiteral("Smith, Jane"), QStringLiteral("Jane \"JJ\" Smith"),
                             QStringLiteral("Zoë\nSecond line")};
    markExam(3, 0);
    takeExam(3, names[0], 61);
    markExam(3, 18);
    takeExam(3, names[1], 62);
    markExam(3, 71);
    takeExam(3, names[2], 3600);

    progress::frmProgress* window = openProgress();
    ASSERT_NE(window, nullptr);
    // The name with a line break reads on one line, and whole in its tool tip.
    const QModelIndex nameCell = part<QTableView>(window, "grdAttempts")->model()->index(0, 2);
    EXPECT_EQ(nameCell.data().toString(), QStringLiteral("Zoë Second line"));
    EXPECT_EQ(nameCell.data(Qt::ToolTipRole).toString(), names[2]);

    const QString path = QDir(workDir()).filePath(QStringLiteral("history.csv"));
    desktop().saveAnswers = {path};
    QTest::mouseClick(part<QPushButton>(window, "cmdExport"), Qt::LeftButton);
    ASSERT_EQ(desktop().saveDialogs.size(), 1U);
    EXPECT_EQ(desktop().saveDialogs[0].filter, QStringLiteral("CSV files (*.csv)"));
    EXPECT_TRUE(desktop().saveDialogs[0].suggestedName.endsWith(QStringLiteral(".csv")));
    EXPECT_TRUE(desktop().messages.empty());

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    const std::vector<QVariant> ended =
        column(QStringLiteral("SELECT ended_at FROM progress_attempts ORDER BY attempt_id"));
    ASSERT_EQ(ended.size(), 3U);
    const auto row = [&ended](int attempt, const char* rest) {
        return QByteArray::number(attempt) + ',' +
               ended[static_cast<size_t>(attempt - 1)].toString().toUtf8() + ',' + rest + "\r\n";
    };
    // Category 0 holds 36 questions, category 1 35; the 18 wrong are questions 0-17.
    const QByteArray expected =
        "Attempt,Ended,Exam,Name,Score,Pass score,Verdict,Time used,Category number,Category,"
        "Questions,Correct,Percent correct\r\n" +
        row(3, "3,\"Zo\xc3\xab\nSecond line\",0,750,Failed,01:00:00,0,Category 0,36,0,0") +
        row(3, "3,\"Zo\xc3\xab\nSecond line\",0,750,Failed,01:00:00,1,Category 1,35,0,0") +
        row(2, "3,\"Jane \"\"JJ\"\" Smith\",746,750,Failed,00:01:02,0,Category 0,36,27,75") +
        row(2, "3,\"Jane \"\"JJ\"\" Smith\",746,750,Failed,00:01:02,1,Category 1,35,26,74") +
        row(1, "3,\"Smith, Jane\",1000,750,Passed,00:01:01,0,Category 0,36,36,100") +
        row(1, "3,\"Smith, Jane\",1000,750,Passed,00:01:01,1,Category 1,35,35,100");
    EXPECT_EQ(written, expected) << written.toStdString();
    EXPECT_TRUE(
        part<QLabel>(window, "lblExported")->text().contains(QStringLiteral("history.csv")));
}

// The program's own save dialog: a real file dialog, run as the window's box, whose chosen
// file receives the export.
TEST_F(ProgressWindowTest, TheRealSaveDialogChoosesTheExportFile) {
    arrangeExam(1, 1);
    takeExam(1, QStringLiteral("Ada"), 5);
    progress::frmProgress* window = openProgress();
    ASSERT_NE(window, nullptr);
    useRealDesktop();
    const QString path = QDir(workDir()).filePath(QStringLiteral("chosen.csv"));
    QString caption;
    testing_support::InsideNextBox inTheDialog([&](QWidget* box) {
        auto* dialog = qobject_cast<QFileDialog*>(box);
        ASSERT_NE(dialog, nullptr);
        caption = dialog->windowTitle();
        dialog->selectFile(path);
        static_cast<QDialog*>(dialog)->accept(); // Save, as its button does
    });
    QTest::mouseClick(part<QPushButton>(window, "cmdExport"), Qt::LeftButton);
    EXPECT_TRUE(inTheDialog.ran());
    EXPECT_EQ(caption, QStringLiteral("Export Progress"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readLine().startsWith("Attempt,Ended,Exam,Name,"));
    EXPECT_EQ(file.readAll().count("\r\n"), 1);
}

// The export is offered in the documents folder when there is one, else in the home
// folder: always a folder that exists, named absolutely.
TEST_F(ProgressWindowTest, TheExportIsSuggestedInAFolderThatExists) {
    arrangeExam(1, 1);
    takeExam(1, QStringLiteral("Ada"), 5);
    progress::frmProgress* window = openProgress();
    ASSERT_NE(window, nullptr);

    // The environment as it was, whatever the test comes to.
    struct Restore {
        const char* name;
        bool set = qEnvironmentVariableIsSet(name);
        QByteArray value = qgetenv(name);
        ~Restore() { set ? qputenv(name, value) : qunsetenv(name); }
    } restoreHome{"HOME"}, restoreConfig{"XDG_CONFIG_HOME"};
    qunsetenv("XDG_CONFIG_HOME"); // no user-dirs.dirs but one under the home given
    struct Case {
        const char* home;   // under the work folder; relative when it starts with "./"
        bool documents;     // whether <home>/Documents exists
        const char* folder; // where the file is suggested, under the work folder
    };
    const Case cases[] = {
        {"with", true, "with/Documents"},
        {"without", false, "without"},
        {"./relative", false, ""}, // a home named relatively: the program's folder
    };
    for (const Case& c : cases) {
        const QString name = QString::fromLatin1(c.home);
        const bool relative = name.startsWith(QStringLiteral("./"));
        const QString homePath = relative ? name.mid(2) : QDir(workDir()).filePath(name);
        if (!relative) {
            ASSERT_TRUE(QDir().mkpath(homePath));
        }
        if (c.documents) {
            ASSERT_TRUE(QDir(homePath).mkdir(QStringLiteral("Documents")));
        }
        qputenv("HOME", QFile::encodeName(homePath));
        desktop().saveDialogs.clear();
        QTest::mouseClick(part<QPushButton>(window, "cmdExport"), Qt::LeftButton);
        ASSERT_EQ(desktop().saveDialogs.size(), 1U);
        const QString expected =
            QDir::cleanPath(QDir(QDir(workDir()).filePath(QString::fromLatin1(c.folder)))
                                .absoluteFilePath(QStringLiteral("corvanti-progress.csv")));
        EXPECT_EQ(desktop().saveDialogs[0].suggestedName, expected) << c.home;
        EXPECT_TRUE(QDir::isAbsolutePath(desktop().saveDialogs[0].suggestedName)) << c.home;
    }
    EXPECT_TRUE(desktop().messages.empty());
}

TEST_F(ProgressWindowTest, AnExportThatCannotBeWrittenIsReportedAndLeavesNoFile) {
    arrangeExam(1, 1);
    takeExam(1, QStringLiteral("Ada"), 5);
    progress::frmProgress* window = openProgress();
    ASSERT_NE(window, nullptr);

    // Cancelled: nothing written, nothing said.
    QTest::mouseClick(part<QPushButton>(window, "cmdExport"), Qt::LeftButton);
    EXPECT_EQ(desktop().saveDialogs.size(), 1U);
    EXPECT_TRUE(desktop().messages.empty());

    // A folder that does not exist.
    const QString path = QDir(workDir()).filePath(QStringLiteral("gone/history.csv"));
    desktop().saveAnswers = {path};
    QTest::mouseClick(part<QPushButton>(window, "cmdExport"), Qt::LeftButton);
    ASSERT_EQ(desktop().messages.size(), 1U);
    EXPECT_EQ(desktop().messages[0].title, QStringLiteral("Corvanti"));
    EXPECT_EQ(desktop().messages[0].icon, platform::Desktop::Icon::Critical);
    EXPECT_TRUE(desktop().messages[0].text.contains(QStringLiteral("could not be exported")));
    EXPECT_TRUE(desktop().messages[0].text.contains(QDir::toNativeSeparators(path)));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(part<QLabel>(window, "lblExported")->text().isEmpty());

    // A folder where the file is a folder: the old content stays as it was.
    const QString taken = QDir(workDir()).filePath(QStringLiteral("taken.csv"));
    ASSERT_TRUE(QDir(workDir()).mkdir(QStringLiteral("taken.csv")));
    desktop().saveAnswers = {taken};
    QTest::mouseClick(part<QPushButton>(window, "cmdExport"), Qt::LeftButton);
    ASSERT_EQ(desktop().messages.size(), 2U);
    EXPECT_TRUE(QFileInfo(taken).isDir());
    EXPECT_TRUE(QDir(workDir()).entryList({QStringLiteral("*.csv*")}, QDir::Files).isEmpty());
}

// Clear History asks first; Yes removes the attempts, their categories and answers in one
// go, and nothing else: not the marks, not cat_scores, not the questions.
TEST_F(ProgressWindowTest, ClearHistoryRemovesTheHistoryOnly) {
    arrangeExam(1, 2);
    markExam(1, 5);
    takeExam(1, QStringLiteral("Ada"), 30);
    markExam(1, 9);
    takeExam(1, QStringLiteral("Ada"), 40);
    // Marks of an exam in progress and a breakdown on the sheet stay where they are.
    markExam(1, 3);
    const std::vector<QStringList> breakdown = bank->categoryScores();
    const auto kept = [this] {
        return column(QStringLiteral(
            "SELECT (SELECT group_concat(ID || correctanswer1 || correctanswer2 || "
            "correctanswer3 || correctanswer4) FROM IIS_Exam1) || (SELECT group_concat(ID || "
            "question) FROM IIS_Exam11) || (SELECT group_concat(cat_desc) FROM cat)"));
    };
    const std::vector<QVariant> before = kept();
    ASSERT_EQ(count(QStringLiteral("progress_attempts")), 2);

    progress::frmProgress* window = openProgress();
    ASSERT_NE(window, nullptr);
    desktop().messageAnswers = {platform::Desktop::Button::No};
    QTest::mouseClick(part<QPushButton>(window, "cmdClearHistory"), Qt::LeftButton);
    ASSERT_EQ(desktop().messages.size(), 1U);
    const platform::Desktop::Message& asked = desktop().messages[0];
    EXPECT_EQ(asked.buttons, platform::Desktop::Buttons::YesNo);
    EXPECT_EQ(asked.defaultButton, platform::Desktop::Button::No);
    EXPECT_TRUE(asked.text.contains(QStringLiteral("All 2 recorded attempts")));
    EXPECT_EQ(count(QStringLiteral("progress_attempts")), 2);
    EXPECT_EQ(shownAttempts(window).size(), 2U);

    desktop().messageAnswers = {platform::Desktop::Button::Yes};
    QTest::mouseClick(part<QPushButton>(window, "cmdClearHistory"), Qt::LeftButton);
    EXPECT_EQ(desktop().messages.size(), 2U);
    for (const char* table : {"progress_attempts", "progress_categories", "progress_answers"})
        EXPECT_EQ(count(QString::fromLatin1(table)), 0) << table;
    EXPECT_EQ(bank->scalar(QStringLiteral("SELECT version FROM progress_version")).toInt(),
              history::kFormatVersion);
    EXPECT_EQ(bank->categoryScores(), breakdown);
    EXPECT_EQ(kept(), before);
    EXPECT_EQ(window->showing(), progress::frmProgress::Showing::Empty);
    EXPECT_EQ(window->findChild<QChartView*>(), nullptr);
    EXPECT_TRUE(part<QLabel>(window, "lblStatus")->isVisible());

    // The next exam starts the history afresh.
    QTest::mouseClick(part<QPushButton>(window, "cmdClose"), Qt::LeftButton);
    settle();
    takeExam(1, QStringLiteral("Ada"), 10);
    EXPECT_EQ(count(QStringLiteral("progress_attempts")), 1);
}

// Texts from the candidate and the bank read as typed: in the table, the breakdown and the
// charts' labels.
TEST_F(ProgressWindowTest, NamesAndCategoriesReadAsTyped) {
    arrangeExam(1, 1);
    const QString markup = QStringLiteral("<b>Bold</b> & <img src=\"x.png\">");
    bank->exec(QStringLiteral("UPDATE cat SET cat_desc = '%1'").arg(markup));
    takeExam(1, markup, 5);
    progress::frmProgress* window = openProgress();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(shownAttempts(window).at(0)[2], markup);
    EXPECT_EQ(part<QTableWidget>(window, "grdBreakdown")->item(0, 0)->text(), markup);
    // The mastery bars draw the name as plain text.
    auto* bars = part<progress::MasteryBars>(window, "fraMastery");
    ASSERT_NE(bars, nullptr);
    ASSERT_EQ(bars->shown().size(), 1U);
    EXPECT_EQ(bars->shown().front().name, markup);
    EXPECT_TRUE(progress::MasteryBars::nameText(bars->shown().front()).endsWith(markup));
}

// Ten thousand attempts open as one model behind one view, not as widgets.
TEST_F(ProgressWindowTest, TenThousandAttemptsOpenAsAModel) {
    arrangeExam(1, 2);
    takeExam(1, QStringLiteral("Ada"), 5);
    TestBank& stored = *bank;
    stored.exec(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 9999) "
        "INSERT INTO progress_attempts (exam, candidate, ended_at, seconds_used, score, "
        "pass_score, passed) SELECT 1 + i % 3, 'Candidate ' || i, "
        "strftime('%Y-%m-%dT%H:%M:%S', '2020-01-01', '+' || i || ' hours'), 600, i % 1001, "
        "750, i % 1001 >= 750 FROM n"));
    progress::frmProgress* window = openProgress();
    ASSERT_NE(window, nullptr);
    auto* table = part<QTableView>(window, "grdAttempts");
    EXPECT_EQ(table->model()->rowCount(), 10000);
    EXPECT_LT(window->findChildren<QWidget*>().size(), 200);
    QChart* scoresChart = chartOf(window, "chtScores");
    ASSERT_NE(scoresChart, nullptr);
    int points = 0;
    for (QAbstractSeries* series : scoresChart->series()) {
        if (series->name().startsWith(QStringLiteral("Exam #")))
            points += static_cast<int>(qobject_cast<QXYSeries*>(series)->count());
    }
    EXPECT_EQ(points, 10000);
    // The newest (the real exam, today) stands first.
    EXPECT_EQ(shownAttempts(window).at(0)[2], QStringLiteral("Ada"));
}

// At 1280 x 1024 nothing is cut: every figure of every attempt (not only the newest ones),
// every category's name in the breakdown and in the chart, and the legend, which names
// every colour of the category chart, the weak categories' light and dark red included.
TEST_F(ProgressWindowTest, NoNameOrFigureIsCutAtTheScreenSize) {
    arrangeExam(1, 9);
    for (int c = 0; c < kShippedCategories.size(); ++c) {
        bank->exec(QStringLiteral("UPDATE cat SET cat_desc = '%1' WHERE rowid = %2")
                       .arg(kShippedCategories[c])
                       .arg(c + 1));
    }
    // The longest name is the weak one: every question of it answered wrongly.
    markExam(1, [](int i) { return i % 9 == 7 ? Answering::Wrong : Answering::Right; });
    takeExam(1, QStringLiteral("Ada"), 60);
    // Sixty older attempts with narrower scores, and before them a full score.
    bank->exec(QStringLiteral(
        "INSERT INTO progress_attempts (exam, candidate, ended_at, seconds_used, score, "
        "pass_score, passed) VALUES (2, 'Ada', '2020-01-01T09:00:00', 5400, 1000, 750, 1)"));
    bank->exec(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 60) "
        "INSERT INTO progress_attempts (exam, candidate, ended_at, seconds_used, score, "
        "pass_score, passed) SELECT 1, 'Ada', strftime('%Y-%m-%dT%H:%M:%S', '2021-01-01', '+' "
        "|| i || ' days'), 600, 111, 750, 0 FROM n"));
    progress::frmProgress* window = openProgress();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->showing(), progress::frmProgress::Showing::History);
    layOut(window);

    auto* attempts = part<QTableView>(window, "grdAttempts");
    ASSERT_EQ(attempts->model()->rowCount(), 62);
    EXPECT_EQ(attempts->model()->index(61, 3).data().toString(), QStringLiteral("1000/1000"));
    expectNothingCut(attempts);
    auto* breakdown = part<QTableWidget>(window, "grdBreakdown");
    ASSERT_EQ(breakdown->rowCount(), 9);
    expectNothingCut(breakdown);

    // The mastery bars name every category whole, the weak one marked, and their legend
    // names every colour and line, inside the window.
    auto* bars = part<progress::MasteryBars>(window, "fraMastery");
    ASSERT_NE(bars, nullptr);
    ASSERT_EQ(bars->shown().size(), 9U);
    QStringList drawn;
    for (int r = 0; r < 9; ++r) {
        const QString name = progress::MasteryBars::nameText(bars->shown()[static_cast<size_t>(r)]);
        drawn << name;
        EXPECT_GE(bars->nameRect(r).width(), bars->fontMetrics().horizontalAdvance(name))
            << name.toStdString();
        EXPECT_LT(bars->nameRect(r).right(), bars->barRect(r).left()) << name.toStdString();
    }
    for (int c = 0; c < kShippedCategories.size(); ++c) {
        const QString label =
            (c == 7 ? QStringLiteral("\u26A0 ") : QString()) + kShippedCategories[c];
        EXPECT_TRUE(drawn.contains(label))
            << label.toStdString() << " among " << drawn.join(QLatin1Char('|')).toStdString();
    }
    const QString legend = progress::MasteryBars::legendText();
    for (const QString& named :
         {QStringLiteral("blue"), QStringLiteral("red when weak"),
          QStringLiteral("Whisker: the 80 % interval"), QStringLiteral("Dashed line: 75 %")})
        EXPECT_TRUE(legend.contains(named)) << named.toStdString();
    const QRect legendRect = bars->legendRect();
    EXPECT_GE(legendRect.height(),
              bars->fontMetrics()
                  .boundingRect(QRect(0, 0, legendRect.width(), 1000), Qt::TextWordWrap, legend)
                  .height());
    EXPECT_TRUE(bars->rect().contains(legendRect));
    EXPECT_TRUE(window->rect().contains(QRect(bars->mapTo(window, QPoint(0, 0)), bars->size())));

    // The score chart's own legend names its lines whole.
    auto* scores = part<QChartView>(window, "chtScores");
    scores->grab();
    QStringList scoreTexts;
    for (const QGraphicsItem* item : scores->scene()->items()) {
        if (const auto* text = dynamic_cast<const QGraphicsTextItem*>(item);
            text && text->isVisible())
            scoreTexts << text->toPlainText();
    }
    for (const QString& line :
         {QStringLiteral("Exam #1"), QStringLiteral("Exam #2"), QStringLiteral("Pass mark (750)")})
        EXPECT_TRUE(scoreTexts.contains(line)) << line.toStdString();
}

// Over hundreds of attempts, each on a day of its own with a time used and a name of its
// own, the widest time used stands in the oldest attempt only, far below the rows shown:
// its column is still wide enough for it, as for every other figure.
TEST_F(ProgressWindowTest, TheRareWidestFigureOfALongHistoryIsNotCut) {
    arrangeExam(1, 2);
    takeExam(1, QStringLiteral("Ada"), 5);
    bank->exec(QStringLiteral(
        "INSERT INTO progress_attempts (exam, candidate, ended_at, seconds_used, score, "
        "pass_score, passed) VALUES (3, 'Ada', '2019-12-28T23:59:59', 2147483647, 1000, 750, 1)"));
    bank->exec(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
        "INSERT INTO progress_attempts (exam, candidate, ended_at, seconds_used, score, "
        "pass_score, passed) SELECT 1 + i % 2, 'Candidate ' || i, "
        "strftime('%Y-%m-%dT%H:%M:%S', '2020-01-01 01:01:01', '+' || i || ' days', '+' || "
        "(i % 60) || ' minutes'), 60 + i * 7, 1 + i % 9, 750, 0 FROM n"));
    progress::frmProgress* window = openProgress();
    ASSERT_NE(window, nullptr);
    layOut(window);
    auto* attempts = part<QTableView>(window, "grdAttempts");
    ASSERT_EQ(attempts->model()->rowCount(), 402);
    EXPECT_EQ(attempts->model()->index(401, 5).data().toString(), QStringLiteral("596523:14:07"));
    expectNothingCut(attempts);
}

// Over many attempts the points are drawn small and unlabelled: each exam's markers still
// show on the plot in the colour its legend entry has.
TEST_F(ProgressWindowTest, ManyPointsShowInTheirExamsColours) {
    arrangeExam(1, 2);
    takeExam(1, QStringLiteral("Ada"), 5);
    bank->exec(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 150) "
        "INSERT INTO progress_attempts (exam, candidate, ended_at, seconds_used, score, "
        "pass_score, passed) SELECT 1 + i % 3, 'Ada', strftime('%Y-%m-%dT%H:%M:%S', "
        "'2024-01-01', '+' || i || ' days'), 600, 100 + i * 37 % 801, 750, 0 FROM n"));
    progress::frmProgress* window = openProgress();
    ASSERT_NE(window, nullptr);
    layOut(window);
    auto* view = part<QChartView>(window, "chtScores");
    ASSERT_NE(view, nullptr);
    const QImage drawn = view->grab().toImage();
    const QRect plot = view->mapFromScene(view->chart()->plotArea()).boundingRect();
    const auto near = [](QRgb a, const QColor& b) {
        return std::abs(qRed(a) - b.red()) + std::abs(qGreen(a) - b.green()) +
                   std::abs(qBlue(a) - b.blue()) <=
               24;
    };
    int exams = 0;
    for (QAbstractSeries* series : view->chart()->series()) {
        if (!series->name().startsWith(QStringLiteral("Exam #")))
            continue;
        ++exams;
        // Exam #1 has the exam taken above besides.
        EXPECT_EQ(qobject_cast<QXYSeries*>(series)->count(),
                  series->name() == QStringLiteral("Exam #1") ? 51 : 50);
        const QList<QLegendMarker*> entries = view->chart()->legend()->markers(series);
        ASSERT_EQ(entries.size(), 1);
        EXPECT_TRUE(entries[0]->isVisible());
        const QColor colour = entries[0]->brush().color();
        int pixels = 0;
        for (int y = plot.top(); y <= plot.bottom(); ++y) {
            for (int x = plot.left(); x <= plot.right(); ++x)
                pixels += near(drawn.pixel(x, y), colour) ? 1 : 0;
        }
        EXPECT_GE(pixels, 50) << series->name().toStdString();
    }
    EXPECT_EQ(exams, 3);
}

// Escape closes the window as Close does.
TEST_F(ProgressWindowTest, EscapeClosesTheWindow) {
    progress::frmProgress* window = openProgress();
    ASSERT_NE(window, nullptr);
    QTest::keyClick(window, Qt::Key_Escape);
    settle();
    EXPECT_FALSE(Forms::isLoaded(windows::frmProgress));
    EXPECT_TRUE(Forms::find(windows::Form1)->isVisible());
}

} // namespace
