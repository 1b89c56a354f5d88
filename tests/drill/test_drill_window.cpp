// The drill window: one question at a time, Check with the marks in words and the
// explanation, the summary and the missed questions again, the keys, what lands in the
// history and what a drill never touches, and the faults it meets.
#include "DrillTest.h"
#include "PermissionsHold.h"
#include "ScreenReader.h"

#include "exam/Form2C.h"
#include "question/QuestionWidgets.h"

#include <QFile>
#include <QTableWidget>

#include <set>

using namespace drill_test;

namespace {

class DrillWindowTest : public DrillTest {
protected:
    static QString progressText(drill::frmDrill* window) {
        return part<QLabel>(window, "lblProgress")->text();
    }
    static QLabel* choiceVerdict(drill::frmDrill* window, int k) {
        return window->findChild<QLabel*>(QStringLiteral("lblVerdict%1").arg(k));
    }
    static QString verdictText(drill::frmDrill* window, int k) {
        QLabel* label = choiceVerdict(window, k);
        return label != nullptr && label->isVisible() ? label->text() : QString();
    }
    static void click(drill::frmDrill* window, const char* button) {
        QTest::mouseClick(part<QPushButton>(window, button), Qt::LeftButton);
        settle();
    }
    // Answers wrongly and moves on until the drill shows question `id`.
    static void goTo(drill::frmDrill* window, int id) {
        for (int guard = 0; guard < 20 && shownQuestion(window) != id; ++guard) {
            answer(window, false);
            click(window, "cmdNext");
        }
        ASSERT_EQ(shownQuestion(window), id);
    }
    std::vector<QStringList> drillRows() {
        std::vector<QStringList> rows;
        sqlite::Statement select = bank->database().prepare(
            QStringLiteral("SELECT source, exam, question_id, category, given1, given2, given3, "
                           "given4, correct, answered FROM progress_drill_answers "
                           "ORDER BY answer_id"));
        while (select.step()) {
            QStringList row;
            for (int c = 0; c < 10; ++c)
                row << select.value(c).toString();
            rows.push_back(row);
        }
        return rows;
    }
    static std::vector<QStringList> summaryRows(drill::frmDrill* window) {
        std::vector<QStringList> rows;
        auto* grid = part<QTableWidget>(window, "grdCategories");
        for (int r = 0; r < grid->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < grid->columnCount(); ++c)
                cells << grid->item(r, c)->text();
            rows.push_back(cells);
        }
        return rows;
    }
};

// A right answer and a wrong one: the verdict in words with a sign, each choice marked as
// what it turned out to be, the explanation, and the choices closed until Next.
TEST_F(DrillWindowTest, CheckTellsRightAndWrongInWordsAndShowsTheExplanation) {
    drill::frmDrill* window = startDrill({kHardware}); // 1001, 1002 (A and C), 2001
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(Forms::find(windows::Form1)->isVisible());
    auto* explanation = part<QPlainTextEdit>(window, "txtExplanation");
    bool singleRight = false;
    bool singleWrong = false;
    for (int position = 1; position <= 3; ++position) {
        SCOPED_TRACE(position);
        EXPECT_EQ(progressText(window), QStringLiteral("Question %1 of 3").arg(position));
        EXPECT_FALSE(explanation->isVisible());
        EXPECT_FALSE(part<QPushButton>(window, "cmdNext")->isEnabled());
        for (int k = 1; k <= 4; ++k)
            EXPECT_EQ(verdictText(window, k), QString()) << k;
        const int id = shownQuestion(window);
        const std::vector<int>& key = fixtureQuestion(id).key;
        if (id == 1002) {
            EXPECT_TRUE(part<QCheckBox>(window, "chkChoice1")->isVisible());
            EXPECT_FALSE(part<QRadioButton>(window, "Option1")->isVisible());
            answer(window, false); // only A
            settle();
            EXPECT_EQ(part<QLabel>(window, "lblVerdict")->text(),
                      QStringLiteral("\u2718 Wrong. The right answer: A and C."));
            EXPECT_EQ(verdictText(window, 1), QStringLiteral("\u2714 Correct: your choice"));
            EXPECT_EQ(verdictText(window, 2), QString());
            EXPECT_EQ(verdictText(window, 3), QStringLiteral("\u2714 Correct answer"));
            EXPECT_EQ(verdictText(window, 4), QString());
            // A click on a choice's text changes nothing once checked.
            clickChoiceText(window, 2);
            EXPECT_EQ(shownMarks(window), (std::vector<int>{1, 0, 0, 0}));
            EXPECT_FALSE(part<QCheckBox>(window, "chkChoice2")->isEnabled());
        } else {
            EXPECT_TRUE(part<QRadioButton>(window, "Option1")->isVisible()); // single answer
            const bool right = !singleRight;
            answer(window, right);
            settle();
            const std::vector<int> picked = right ? key : testing_support::wrongMarks(key);
            for (int k = 1; k <= 4; ++k) {
                const auto i = static_cast<size_t>(k - 1);
                const QString expected =
                    key[i] != 0 && picked[i] != 0 ? QStringLiteral("\u2714 Correct: your choice")
                    : key[i] != 0                 ? QStringLiteral("\u2714 Correct answer")
                    : picked[i] != 0              ? QStringLiteral("\u2718 Wrong: your choice")
                                                  : QString();
                EXPECT_EQ(verdictText(window, k), expected) << k;
            }
            EXPECT_EQ(part<QLabel>(window, "lblVerdict")->text(),
                      right ? QStringLiteral("\u2714 Right.")
                            : QStringLiteral("\u2718 Wrong. The right answer: %1.")
                                  .arg(QChar(u'A' + static_cast<char16_t>(
                                                        std::find(key.begin(), key.end(), 1) -
                                                        key.begin()))));
            (right ? singleRight : singleWrong) = true;
        }
        EXPECT_TRUE(explanation->isVisible());
        EXPECT_EQ(explanation->toPlainText(), QStringLiteral("Explanation of question %1").arg(id));
        EXPECT_FALSE(part<QPushButton>(window, "cmdCheck")->isEnabled());
        EXPECT_TRUE(part<QPushButton>(window, "cmdNext")->isEnabled());
        click(window, "cmdNext");
    }
    EXPECT_TRUE(singleRight && singleWrong);
    EXPECT_TRUE(window->showsSummary());
}

// Next after the last question, or End Drill at any time, shows the summary; the missed
// questions can be drilled again, and only those.
TEST_F(DrillWindowTest, SummaryCountsRightWrongAndPerCategoryAndDrillsTheMissedAgain) {
    drill::frmDrill* window = startDrill({kHardware, kNetworking});
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(progressText(window), QStringLiteral("Question 1 of 7"));
    std::set<int> missed;
    std::map<int, std::pair<int, int>> perCategory; // checked, right
    for (int position = 0; position < 4; ++position) {
        const int id = shownQuestion(window);
        const bool right = position % 2 == 0;
        answer(window, right);
        if (!right)
            missed.insert(id);
        auto& tally = perCategory[fixtureQuestion(id).category];
        ++tally.first;
        tally.second += right ? 1 : 0;
        click(window, "cmdNext");
    }
    EXPECT_EQ(progressText(window), QStringLiteral("Question 5 of 7"));
    desktop().messageAnswers.push_back(platform::Desktop::Button::Yes);
    click(window, "cmdEndDrill");
    ASSERT_TRUE(window->showsSummary());
    EXPECT_EQ(part<QLabel>(window, "lblSummary")->text(),
              QStringLiteral("Drill summary: 2 of 4 checked answers right, 2 wrong."));
    std::vector<QStringList> expectedRows;
    for (const auto& [category, tally] : perCategory) {
        expectedRows.push_back(
            {category == kHardware ? QStringLiteral("Hardware") : QStringLiteral("Networking"),
             QString::number(tally.first), QString::number(tally.second),
             QString::number(tally.first - tally.second)});
    }
    EXPECT_EQ(summaryRows(window), expectedRows);
    EXPECT_EQ(part<QLabel>(window, "lblMissed")->text(),
              QStringLiteral("2 questions were missed."));

    click(window, "cmdDrillMissed");
    ASSERT_FALSE(window->showsSummary());
    EXPECT_EQ(progressText(window), QStringLiteral("Question 1 of 2"));
    std::set<int> again;
    for (int position = 0; position < 2; ++position) {
        again.insert(shownQuestion(window));
        answer(window, true);
        click(window, "cmdNext");
    }
    EXPECT_EQ(again, missed);
    ASSERT_TRUE(window->showsSummary()); // Next after the last question
    EXPECT_EQ(part<QLabel>(window, "lblSummary")->text(),
              QStringLiteral("Drill summary: 2 of 2 checked answers right, 0 wrong."));
    EXPECT_FALSE(part<QPushButton>(window, "cmdDrillMissed")->isEnabled());
    EXPECT_EQ(part<QLabel>(window, "lblMissed")->text(),
              QStringLiteral("Nothing to drill again: every answer was right."));

    click(window, "cmdClose");
    EXPECT_FALSE(Forms::isLoaded(windows::frmDrill));
    EXPECT_TRUE(Forms::find(windows::Form1)->isVisible());
    EXPECT_FALSE(session().isDrilling());
}

// Each checked answer lands in the history as a drill's; the attempts, the answer sheets,
// tblRandom, showans and cat_scores stay exactly as they were.
TEST_F(DrillWindowTest, AnswersGoIntoTheHistoryAndTheExamTablesStayUntouched) {
    recordFirstAttempt();
    bank->exec(QStringLiteral("INSERT INTO tblRandom (sl_no, ID) VALUES (1, 2002)"));
    bank->exec(QStringLiteral("INSERT INTO showans (id) VALUES (2003)"));
    bank->setMarks(2, 2001, {0, 0, 1, 0}); // an exam in progress
    const BankSnapshot before = examTables();
    const QVariant attemptsBefore =
        bank->scalar(QStringLiteral("SELECT group_concat(attempt_id || ':' || score) FROM "
                                    "progress_attempts"));
    const qlonglong examAnswersBefore = bank->count(QStringLiteral("progress_answers"));

    // The missed questions of Hardware and Security: 1002, 1005, 1006.
    drill::frmDrill* window = startDrill({kHardware, kSecurity}, true);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(progressText(window), QStringLiteral("Question 1 of 3"));
    goTo(window, 1002); // earlier questions answered wrongly on the way
    const int skipped = static_cast<int>(drillRows().size());
    answer(window, true);
    settle();
    const bool allAsked = skipped == 2;
    if (!allAsked)
        desktop().messageAnswers.push_back(platform::Desktop::Button::Yes);
    click(window, "cmdEndDrill");
    ASSERT_TRUE(window->showsSummary());
    const std::vector<QStringList> rows = drillRows();
    ASSERT_EQ(rows.size(), static_cast<size_t>(skipped + 1));
    EXPECT_EQ(rows.back(), (QStringList{"drill", "1", "1002", "0", "1", "0", "1", "0", "1", "1"}));
    for (int r = 0; r < skipped; ++r)
        EXPECT_EQ(rows[static_cast<size_t>(r)].mid(8), (QStringList{"0", "1"}));
    EXPECT_TRUE(window->storesAnswers());
    EXPECT_EQ(desktop().messages.size(), allAsked ? 0U : 1U); // only End Drill's question

    EXPECT_EQ(examTables(), before);
    EXPECT_EQ(bank->scalar(QStringLiteral("SELECT group_concat(attempt_id || ':' || score) FROM "
                                          "progress_attempts")),
              attemptsBefore);
    EXPECT_EQ(bank->count(QStringLiteral("progress_answers")), examAnswersBefore);

    // 1002 answered right since it was missed is missed no more.
    click(window, "cmdClose");
    drill::frmDrillSetup* setup = openSetup();
    tickOnly(setup, {kHardware});
    part<QRadioButton>(setup, "optSourceMissed")->click();
    EXPECT_EQ(setup->matching(), 0);
}

// Keys 1 to 4 and A to D pick a choice; Return checks, and then goes on.
TEST_F(DrillWindowTest, KeysPickChoicesAndReturnChecksThenGoesOn) {
    drill::frmDrill* window = startDrill({kHardware}); // 1001, 1002 (A and C), 2001
    ASSERT_NE(window, nullptr);
    for (int position = 1; position <= 3; ++position) {
        SCOPED_TRACE(position);
        const int id = shownQuestion(window);
        if (id == 1002) { // multiple answer
            QTest::keyClick(window, Qt::Key_1);
            QTest::keyClick(window, Qt::Key_C);
            EXPECT_EQ(shownMarks(window), (std::vector<int>{1, 0, 1, 0}));
            QTest::keyClick(window, Qt::Key_3);
            EXPECT_EQ(shownMarks(window), (std::vector<int>{1, 0, 0, 0}));
            QTest::keyClick(window, Qt::Key_3);
        } else {
            // The letter of another choice, then the key's digit: one option stays picked.
            const std::vector<int>& key = fixtureQuestion(id).key;
            const auto keyed = static_cast<int>(std::find(key.begin(), key.end(), 1) - key.begin());
            QTest::keyClick(window, static_cast<Qt::Key>(Qt::Key_A + (keyed + 1) % 4));
            std::vector<int> other(4, 0);
            other[static_cast<size_t>((keyed + 1) % 4)] = 1;
            EXPECT_EQ(shownMarks(window), other);
            QTest::keyClick(window, static_cast<Qt::Key>(Qt::Key_1 + keyed));
        }
        // Ctrl with a letter is no choice.
        QTest::keyClick(window, Qt::Key_B, Qt::ControlModifier);
        EXPECT_EQ(shownMarks(window), fixtureQuestion(id).key);

        QTest::keyClick(window, Qt::Key_Return);
        settle();
        EXPECT_EQ(part<QLabel>(window, "lblVerdict")->text(), QStringLiteral("\u2714 Right."));
        EXPECT_TRUE(part<QPlainTextEdit>(window, "txtExplanation")->isVisible());
        QTest::keyClick(window, Qt::Key_2); // checked: the choices are closed
        EXPECT_EQ(shownMarks(window), fixtureQuestion(id).key);
        QTest::keyClick(window, Qt::Key_Return);
        settle();
        if (position < 3) {
            EXPECT_EQ(progressText(window), QStringLiteral("Question %1 of 3").arg(position + 1));
        }
    }
    EXPECT_TRUE(window->showsSummary());
    EXPECT_EQ(part<QLabel>(window, "lblSummary")->text(),
              QStringLiteral("Drill summary: 3 of 3 checked answers right, 0 wrong."));
}

// A question of neither type is asked as a multiple-answer one; a question whose exhibit
// is gone opens the exhibit window, which says so, and Return comes back to the drill.
TEST_F(DrillWindowTest, AnOddTypeIsMultipleAnswerAndAMissingExhibitIsSaid) {
    drill::frmDrill* window = startDrill({kSecurity}); // 1005, 1006, 2003
    ASSERT_NE(window, nullptr);
    std::set<int> seen;
    for (int position = 1; position <= 3; ++position) {
        const int id = shownQuestion(window);
        seen.insert(id);
        SCOPED_TRACE(id);
        auto* exhibit = part<QPushButton>(window, "Picture1");
        EXPECT_EQ(exhibit->isVisible(), id == kMissingExhibit);
        if (id == kOddType) {
            EXPECT_TRUE(part<QCheckBox>(window, "chkChoice1")->isVisible());
            EXPECT_FALSE(part<QRadioButton>(window, "Option1")->isVisible());
            answer(window, true); // B and D
            settle();
            EXPECT_EQ(part<QLabel>(window, "lblVerdict")->text(), QStringLiteral("\u2714 Right."));
        } else if (id == kMissingExhibit) {
            click(window, "Picture1");
            platform::Form* form2c = Forms::find(windows::Form2C);
            ASSERT_NE(form2c, nullptr);
            EXPECT_TRUE(form2c->isVisible());
            EXPECT_FALSE(window->isVisible());
            auto* notice = form2c->findChild<QLabel*>(QStringLiteral("lblNotice"));
            ASSERT_NE(notice, nullptr);
            EXPECT_EQ(notice->text(),
                      QStringLiteral("Exhibit picture not found: exhibits/gone.png"));
            QTest::mouseClick(form2c->findChild<QPushButton*>(QStringLiteral("Command1")),
                              Qt::LeftButton);
            settle();
            EXPECT_TRUE(window->isVisible());
            EXPECT_EQ(shownQuestion(window), kMissingExhibit);
            answer(window, true);
            settle();
        } else {
            answer(window, true);
        }
        click(window, "cmdNext");
    }
    EXPECT_EQ(seen, (std::set<int>{kMissingExhibit, kOddType, 2003}));
    EXPECT_TRUE(desktop().messages.empty());
}

// A history that refuses the drill's answers: the drill goes on, nothing is stored, and
// the candidate is told once.
TEST_F(DrillWindowTest, AHistoryThatRefusesTheAnswersIsSaidOnceAndTheDrillGoesOn) {
    bank->exec(QStringLiteral("CREATE TRIGGER no_drills BEFORE INSERT ON progress_drill_answers "
                              "BEGIN SELECT RAISE(ABORT, 'history is write-protected'); END"));
    drill::frmDrill* window = startDrill({kNetworking});
    ASSERT_NE(window, nullptr);
    for (int position = 0; position < 3; ++position) {
        answer(window, true);
        settle();
        EXPECT_EQ(part<QLabel>(window, "lblVerdict")->text(), QStringLiteral("\u2714 Right."));
        click(window, "cmdNext");
    }
    ASSERT_EQ(desktop().messages.size(), 1U);
    EXPECT_EQ(desktop().messages[0].title, QStringLiteral("Corvanti"));
    EXPECT_TRUE(desktop().messages[0].text.contains(QStringLiteral("history is write-protected")))
        << desktop().messages[0].text.toStdString();
    EXPECT_FALSE(window->storesAnswers());
    EXPECT_TRUE(part<QLabel>(window, "lblNotStored")->isVisible());
    EXPECT_EQ(drillAnswers(), 0);
}

// A read-only bank: the drill runs, its answers are not stored, and the window says so
// once, as it opens.
TEST_F(DrillWindowTest, AReadOnlyBankRunsTheDrillWithoutStoringIt) {
    bank.reset();
    QFile::setPermissions(bankPath, QFileDevice::ReadOwner);
    testing_support::PermissionsHold asAUser;
    if (testing_support::canOpenForWriting(bankPath))
        GTEST_SKIP() << "this process can write a read-only file";
    const QByteArray before = testing_support::fileDigest(bankPath);
    drill::frmDrill* window = startDrill({kNetworking});
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->storesAnswers());
    EXPECT_TRUE(part<QLabel>(window, "lblNotStored")->isVisible());
    EXPECT_TRUE(part<QLabel>(window, "lblNotStored")->text().contains(QStringLiteral("read-only")));
    answer(window, true);
    settle();
    EXPECT_EQ(part<QLabel>(window, "lblVerdict")->text(), QStringLiteral("\u2714 Right."));
    EXPECT_TRUE(desktop().messages.empty());
    EXPECT_EQ(testing_support::fileDigest(bankPath), before);
}

// Names and texts as typed: markup is shown, never drawn.
TEST_F(DrillWindowTest, NamesAndTextsArePlainText) {
    drill::frmDrill* window = startDrill({kSecurity});
    ASSERT_NE(window, nullptr);
    auto* source = part<QLabel>(window, "lblSource");
    EXPECT_EQ(source->textFormat(), Qt::PlainText);
    EXPECT_TRUE(source->text().endsWith(kSecurityName)) << source->text().toStdString();
    answer(window, true);
    desktop().messageAnswers.push_back(platform::Desktop::Button::Yes);
    click(window, "cmdEndDrill");
    EXPECT_EQ(summaryRows(window).front().front(), kSecurityName);
    for (QLabel* label : window->findChildren<QLabel*>())
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->objectName().toStdString();
}

// A screen reader tells the option buttons of a single-answer question from the check boxes
// of a question with several answers.
TEST_F(DrillWindowTest, OptionButtonsAreAnnouncedAsOptionButtonsAndCheckBoxesAsCheckBoxes) {
    drill::frmDrill* window = startDrill({kHardware});
    ASSERT_NE(window, nullptr);
    const testing_support::ChoiceKinds met = testing_support::expectChoicesAnnouncedByKind(window);
    EXPECT_EQ(met.optionButtons, 4);
    EXPECT_GE(met.checkBoxes, 4);
}

// Check shows the question's objective on a line of its own below the explanation, read
// from the bank's objectives table; a question without one shows no line.
TEST_F(DrillWindowTest, CheckShowsTheObjectiveBelowTheExplanation) {
    bank->addObjective(QStringLiteral("1.4"), kHardware,
                       QStringLiteral("Connect displays, peripherals, cables and connectors"), 1,
                       {1001, 1002});
    drill::frmDrill* window = startDrill({kHardware}); // 1001, 1002, 2001
    ASSERT_NE(window, nullptr);
    auto* line = part<QLabel>(window, "lblObjective");
    ASSERT_NE(line, nullptr);
    std::set<int> withLine;
    for (int position = 1; position <= 3; ++position) {
        const int id = shownQuestion(window);
        EXPECT_FALSE(line->isVisible()) << id;
        answer(window, true); // Check waits for a choice
        EXPECT_EQ(part<QPlainTextEdit>(window, "txtExplanation")->toPlainText(),
                  QStringLiteral("Explanation of question %1").arg(id));
        if (line->isVisible()) {
            withLine.insert(id);
            EXPECT_EQ(line->text(),
                      QStringLiteral("Objective 1.4: Connect displays, peripherals, cables and "
                                     "connectors"));
        }
        click(window, "cmdNext");
    }
    EXPECT_EQ(withLine, (std::set<int>{1001, 1002}));
}

// Check waits for a choice: nothing chosen is neither checked nor stored, by the button or
// by Return; a choice offers it, and taking the choice back withdraws it again.
TEST_F(DrillWindowTest, CheckIsOfferedOnlyOnceAChoiceIsMade) {
    drill::frmDrill* window = startDrill({kHardware}); // 1001, 1002 (A and C), 2001
    ASSERT_NE(window, nullptr);
    auto* check = part<QPushButton>(window, "cmdCheck");
    for (int position = 1; position <= 3; ++position) {
        SCOPED_TRACE(position);
        EXPECT_FALSE(check->isEnabled());
        QTest::mouseClick(check, Qt::LeftButton);
        QTest::keyClick(window, Qt::Key_Return);
        settle();
        EXPECT_FALSE(part<QPlainTextEdit>(window, "txtExplanation")->isVisible());
        EXPECT_FALSE(part<QPushButton>(window, "cmdNext")->isEnabled());
        EXPECT_EQ(progressText(window), QStringLiteral("Question %1 of 3").arg(position));
        EXPECT_EQ(drillAnswers(), position - 1);

        const int id = shownQuestion(window);
        if (id == 1002) { // check boxes: ticked and unticked again
            QTest::keyClick(window, Qt::Key_B);
            EXPECT_TRUE(check->isEnabled());
            QTest::keyClick(window, Qt::Key_B);
            EXPECT_FALSE(check->isEnabled());
        }
        answer(window, true);
        settle();
        EXPECT_FALSE(check->isEnabled()); // checked once
        EXPECT_EQ(part<QLabel>(window, "lblVerdict")->text(), QStringLiteral("\u2714 Right."));
        EXPECT_EQ(drillAnswers(), position);
        click(window, "cmdNext");
    }
    EXPECT_TRUE(window->showsSummary());
    EXPECT_EQ(window->results().size(), 3U);
}

// At 1280 x 1024, Check moves nothing: the question, the instruction, the choices with
// their controls and letters, the verdicts, the explanation and the buttons keep their
// places and sizes, the verdicts appearing in a column kept for them; the question and the
// choices take the height their texts need.
TEST_F(DrillWindowTest, NothingMovesAtCheckAndTheBoxesFitTheirTexts) {
    drill::frmDrill* window = startDrill({kHardware});
    ASSERT_NE(window, nullptr);
    window->setWindowState(Qt::WindowNoState);
    window->setGeometry(0, 0, 1280, 1024);
    settle();
    QStringList names = {"txtQuestion",    "lblInstruction", "lblVerdict", "lblExplanation",
                         "txtExplanation", "cmdCheck",       "cmdNext",    "cmdEndDrill"};
    for (int k = 1; k <= 4; ++k) {
        for (const char* prefix : {"txtChoice", "chkChoice", "Option", "lblVerdict"})
            names << QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(k);
        names << QStringLiteral("lblChoice%1").arg(QChar(u'A' + static_cast<char16_t>(k - 1)));
    }
    const auto places = [&] {
        std::map<QString, QRect> found;
        for (const QString& name : names) {
            auto* widget = window->findChild<QWidget*>(name);
            if (widget != nullptr)
                found[name] = QRect(widget->mapTo(window, QPoint(0, 0)), widget->size());
        }
        return found;
    };
    for (int position = 1; position <= 3; ++position) {
        const int id = shownQuestion(window);
        SCOPED_TRACE(id);
        auto* question = part<QPlainTextEdit>(window, "txtQuestion");
        EXPECT_LE(question->height(), std::max(question::textHeightOfLines(*question, 2),
                                               question::neededTextHeight(*question)));
        for (int k = 1; k <= 4; ++k) {
            auto* choice = window->findChild<QPlainTextEdit*>(QStringLiteral("txtChoice%1").arg(k));
            EXPECT_LE(choice->height(), std::max(question::textHeightOfLines(*choice, 2),
                                                 question::neededTextHeight(*choice)))
                << k;
        }
        const std::map<QString, QRect> before = places();
        ASSERT_EQ(before.size(), static_cast<size_t>(names.size()));
        answer(window, false);
        settle();
        ASSERT_TRUE(part<QLabel>(window, "lblVerdict1")->isVisible() ||
                    part<QLabel>(window, "lblVerdict2")->isVisible());
        const std::map<QString, QRect> after = places();
        for (const QString& name : names)
            EXPECT_EQ(after.at(name), before.at(name)) << name.toStdString();
        click(window, "cmdNext");
    }
}

// End Drill while questions are still to come asks first; No goes on with the drill. The
// summary says how many were not asked and lists the missed questions, each of which opens
// with its answer and explanation.
TEST_F(DrillWindowTest, EndDrillAsksFirstAndTheSummaryListsTheMissedQuestions) {
    drill::frmDrill* window = startDrill({kHardware, kNetworking}); // 7 questions
    ASSERT_NE(window, nullptr);
    std::vector<int> missed;
    for (int position = 0; position < 3; ++position) {
        const bool right = position == 1;
        if (!right)
            missed.push_back(shownQuestion(window));
        answer(window, right);
        click(window, "cmdNext");
    }
    desktop().messageAnswers.push_back(platform::Desktop::Button::No);
    click(window, "cmdEndDrill");
    ASSERT_EQ(desktop().messages.size(), 1U);
    const platform::Desktop::Message& asked = desktop().messages[0];
    EXPECT_EQ(asked.title, QStringLiteral("Corvanti"));
    EXPECT_EQ(asked.buttons, platform::Desktop::Buttons::YesNo);
    EXPECT_EQ(asked.defaultButton, platform::Desktop::Button::No);
    EXPECT_EQ(asked.text, QStringLiteral("End the drill now?\n\n4 of the 7 questions of this "
                                         "drill have not been asked yet. Questions not asked "
                                         "count neither right nor wrong."));
    EXPECT_FALSE(window->showsSummary());
    EXPECT_EQ(progressText(window), QStringLiteral("Question 4 of 7"));

    desktop().messageAnswers.push_back(platform::Desktop::Button::Yes);
    click(window, "cmdEndDrill");
    ASSERT_TRUE(window->showsSummary());
    EXPECT_EQ(part<QLabel>(window, "lblSummary")->text(),
              QStringLiteral("Drill summary: 1 of 3 checked answers right, 2 wrong."));
    EXPECT_EQ(part<QLabel>(window, "lblNotAsked")->text(),
              QStringLiteral("4 of the 7 questions were not asked."));

    auto* list = part<QTableWidget>(window, "grdMissed");
    ASSERT_TRUE(list->isVisible());
    ASSERT_EQ(list->rowCount(), 2);
    auto* detail = part<QPlainTextEdit>(window, "txtMissed");
    for (int row = 0; row < 2; ++row) {
        const int id = missed[static_cast<size_t>(row)];
        SCOPED_TRACE(id);
        const ArrangedQuestion& question = fixtureQuestion(id);
        const QString category = question.category == kHardware ? QStringLiteral("Hardware")
                                                                : QStringLiteral("Networking");
        EXPECT_EQ(list->item(row, 0)->text(), QStringLiteral("Exam #%1").arg(id / 1000));
        EXPECT_EQ(list->item(row, 1)->text(), QString::number(id));
        EXPECT_EQ(list->item(row, 2)->text(), category);
        // The first words, cut with an ellipsis; the whole question in the tool tip.
        const QString text = QStringLiteral("Question %1 of exam %2").arg(id).arg(id / 1000);
        EXPECT_TRUE(list->item(row, 3)->text().startsWith(text))
            << list->item(row, 3)->text().toStdString();
        EXPECT_TRUE(list->item(row, 3)->toolTip().startsWith(text));

        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(row, 3)).center());
        const QString shown = detail->toPlainText();
        EXPECT_TRUE(shown.contains(list->item(row, 3)->toolTip())) << shown.toStdString();
        EXPECT_TRUE(shown.contains(QStringLiteral("Explanation of question %1").arg(id)))
            << shown.toStdString();
        const bool single = std::count(question.key.begin(), question.key.end(), 1) == 1;
        const QString rightAnswer =
            single ? QString(QChar(u'A' + static_cast<char16_t>(std::find(question.key.begin(),
                                                                          question.key.end(), 1) -
                                                                question.key.begin())))
                   : QStringLiteral("A and C");
        EXPECT_TRUE(shown.contains(QStringLiteral("The right answer: %1.").arg(rightAnswer)))
            << shown.toStdString();
        EXPECT_TRUE(shown.contains(QStringLiteral("\u2714 correct answer")));
        if (single) { // the wrong pick of a single answer
            EXPECT_TRUE(shown.contains(QStringLiteral("\u2718 wrong, your choice")));
        }
    }
}

} // namespace
