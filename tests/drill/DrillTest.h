#pragma once

// Shared by the drill tests: a small bank whose questions, categories and history are
// known, the program started as the user starts it, and the drill's windows reached
// through the Review menu.

#include "BankRecipe.h"
#include "GuiTest.h"
#include "TestBank.h"

#include "data/History.h"
#include "drill/frmDrill.h"
#include "drill/frmDrillSetup.h"
#include "platform/Forms.h"
#include "session/Windows.h"
#include "shell/Module2.h"

#include <QAction>
#include <QCheckBox>
#include <QDateTime>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <vector>

namespace drill_test {

namespace Forms = platform::Forms;
using testing_support::ArrangedQuestion;
using testing_support::BankSnapshot;
using testing_support::TestBank;

// Category numbers of the fixture bank.
enum Category { kHardware = 0, kNetworking = 1, kSecurity = 2, kUnused = 3 };

// The category names; the third is marked up, to show that names are plain text.
inline const QString kSecurityName = QStringLiteral("<b>Security</b> & Safety");

// A question that names an exhibit whose picture is not there.
inline constexpr int kMissingExhibit = 1005;
// A question whose type is neither single_answer nor multiple_answer.
inline constexpr int kOddType = 1006;

// The fixture bank's questions, by exam.
//   exam 1: 1001 Hardware single (A), 1002 Hardware multiple (A, C), 1003 Networking
//           single (B), 1004 Networking single (D), 1005 Security single (C) with a missing
//           exhibit, 1006 Security of type "fill_in" (B, D)
//   exam 2: 2001 Hardware single (B), 2002 Networking single (A), 2003 Security single (D)
//   exam 3: 3001 Networking single (C)
// Category 3 ("Unused") has no question.
inline const std::map<int, std::vector<ArrangedQuestion>>& fixtureQuestions() {
    static const std::map<int, std::vector<ArrangedQuestion>> questions = {
        {1,
         {{1001, {1, 0, 0, 0}, {}, kHardware},
          {1002, {1, 0, 1, 0}, {}, kHardware, QStringLiteral("multiple_answer")},
          {1003, {0, 1, 0, 0}, {}, kNetworking},
          {1004, {0, 0, 0, 1}, {}, kNetworking},
          {kMissingExhibit,
           {0, 0, 1, 0},
           {},
           kSecurity,
           QStringLiteral("single_answer"),
           QStringLiteral("exhibits/gone.png")},
          {kOddType, {0, 1, 0, 1}, {}, kSecurity, QStringLiteral("fill_in")}}},
        {2,
         {{2001, {0, 1, 0, 0}, {}, kHardware},
          {2002, {1, 0, 0, 0}, {}, kNetworking},
          {2003, {0, 0, 0, 1}, {}, kSecurity}}},
        {3, {{3001, {0, 0, 1, 0}, {}, kNetworking}}},
    };
    return questions;
}

inline const ArrangedQuestion& fixtureQuestion(int id) {
    for (const auto& [exam, questions] : fixtureQuestions()) {
        for (const ArrangedQuestion& question : questions) {
            if (question.id == id)
                return question;
        }
    }
    throw std::runtime_error("no such question");
}

inline testing_support::BankRecipe fixtureRecipe() {
    testing_support::BankRecipe recipe;
    recipe.categories = {{0, QStringLiteral("Hardware")},
                         {1, QStringLiteral("Networking")},
                         {2, kSecurityName},
                         {3, QStringLiteral("Unused")}};
    for (const auto& [exam, questions] : fixtureQuestions())
        recipe.add(exam, questions);
    return recipe;
}

// The tables a drill must leave alone.
inline const QStringList kExamTables = {QStringLiteral("IIS_Exam1"),  QStringLiteral("IIS_Exam2"),
                                        QStringLiteral("IIS_Exam3"),  QStringLiteral("IIS_Exam11"),
                                        QStringLiteral("IIS_Exam22"), QStringLiteral("IIS_Exam33"),
                                        QStringLiteral("tblRandom"),  QStringLiteral("showans"),
                                        QStringLiteral("cat_scores"), QStringLiteral("cat")};

class DrillTest : public testing_support::GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        bankPath = testing_support::makeBank(workDir(), recipe());
        bank.emplace(TestBank::open(bankPath));
        session().DrillSeed = 7;
    }
    void TearDown() override {
        bank.reset();
        GuiTest::TearDown();
    }

    virtual testing_support::BankRecipe recipe() { return fixtureRecipe(); }

    // Exam 1 as a scored attempt left it in the history: 1001, 1003 and 1004 right, 1002
    // and 1005 wrong, 1006 unanswered. Hardware 1 of 2 (50 %), Networking 2 of 2, Security
    // 0 of 2: Hardware and Security are weak.
    // `secondsAgo`: how long ago the attempt ended (an hour unless told).
    void recordFirstAttempt(qint64 secondsAgo = 3600) {
        const std::map<int, std::vector<int>> marks = {{1001, {1, 0, 0, 0}}, {1002, {1, 0, 0, 0}},
                                                       {1003, {0, 1, 0, 0}}, {1004, {0, 0, 0, 1}},
                                                       {1005, {1, 0, 0, 0}}, {1006, {0, 0, 0, 0}}};
        for (const auto& [id, given] : marks)
            bank->setMarks(1, id, given);
        history::AttemptRecord attempt;
        attempt.exam = 1;
        attempt.candidate = QStringLiteral("Ada");
        attempt.endedAt = QDateTime::currentDateTime().addSecs(-secondsAgo);
        attempt.secondsUsed = 600;
        attempt.score = 500;
        attempt.passScore = 750;
        attempt.categories = {{kHardware, QStringLiteral("Hardware"), 2, 1, 50},
                              {kNetworking, QStringLiteral("Networking"), 2, 2, 100},
                              {kSecurity, kSecurityName, 2, 0, 0}};
        sqlite::Transaction transaction(bank->database());
        ASSERT_EQ(history::recordAttempt(bank->database(), attempt), std::nullopt);
        transaction.commit();
        for (const auto& [id, given] : marks)
            bank->setMarks(1, id, {0, 0, 0, 0});
    }

    // Module2's Main, then Review > Drill... on the main window.
    drill::frmDrillSetup* openSetup() {
        if (!Forms::isLoaded(windows::Form1))
            Module2::Main(session());
        auto* item = Forms::find(windows::Form1)->findChild<QAction*>(QStringLiteral("mnuDrill"));
        EXPECT_NE(item, nullptr);
        if (item == nullptr)
            return nullptr;
        item->trigger();
        settle();
        return Forms::findAs<drill::frmDrillSetup>(windows::frmDrillSetup);
    }

    // The set-up's Start, clicked.
    drill::frmDrill* start(drill::frmDrillSetup* setup) {
        QTest::mouseClick(part<QPushButton>(setup, "cmdStart"), Qt::LeftButton);
        settle();
        return Forms::findAs<drill::frmDrill>(windows::frmDrill);
    }

    // Opens the set-up, ticks exactly `categories` (all when empty) and starts.
    drill::frmDrill* startDrill(const std::vector<int>& categories = {}, bool missedOnly = false) {
        drill::frmDrillSetup* setup = openSetup();
        EXPECT_NE(setup, nullptr);
        if (setup == nullptr)
            return nullptr;
        tickOnly(setup, categories);
        if (missedOnly)
            part<QRadioButton>(setup, "optSourceMissed")->click();
        part<QRadioButton>(setup, "optSizeAll")->click();
        return start(setup);
    }

    static void tickOnly(drill::frmDrillSetup* setup, const std::vector<int>& categories) {
        auto* list = part<QListWidget>(setup, "lstCategories");
        for (int row = 0; row < list->count(); ++row) {
            QListWidgetItem* item = list->item(row);
            const int number = item->data(Qt::UserRole).toInt();
            const bool wanted =
                categories.empty() ||
                std::find(categories.begin(), categories.end(), number) != categories.end();
            item->setCheckState(wanted ? Qt::Checked : Qt::Unchecked);
        }
    }

    // A control of a window by its object name; nullptr when there is none.
    template <class T = QWidget> static T* part(QWidget* window, const char* name) {
        return window == nullptr ? nullptr : window->findChild<T*>(QString::fromLatin1(name));
    }

    // The ID of the question the drill shows, read from its text "Question <id> of exam <e>".
    static int shownQuestion(drill::frmDrill* window) {
        const QString text = part<QPlainTextEdit>(window, "txtQuestion")->toPlainText();
        const QRegularExpressionMatch match =
            QRegularExpression(QStringLiteral("^Question (\\d+) of exam")).match(text);
        return match.hasMatch() ? match.captured(1).toInt() : 0;
    }

    // Picks the choices the key marks (right) or the key's choice moved on by one (wrong),
    // by clicking their texts, then clicks Check.
    static void answer(drill::frmDrill* window, bool right) {
        const ArrangedQuestion& question = fixtureQuestion(shownQuestion(window));
        const std::vector<int> marks =
            right ? question.key : testing_support::wrongMarks(question.key);
        for (int k = 0; k < 4; ++k) {
            if (marks[static_cast<size_t>(k)] != 0)
                clickChoiceText(window, k + 1);
        }
        QTest::mouseClick(part<QPushButton>(window, "cmdCheck"), Qt::LeftButton);
    }

    static void clickChoiceText(drill::frmDrill* window, int k) {
        auto* box = window->findChild<QPlainTextEdit*>(QStringLiteral("txtChoice%1").arg(k));
        QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
    }

    // The four marks as the drill's controls show them.
    static std::vector<int> shownMarks(drill::frmDrill* window) {
        std::vector<int> marks;
        const bool options = part<QRadioButton>(window, "Option1")->isVisible();
        for (int k = 1; k <= 4; ++k) {
            const QString name =
                QStringLiteral("%1%2")
                    .arg(options ? QStringLiteral("Option") : QStringLiteral("chkChoice"))
                    .arg(k);
            marks.push_back(window->findChild<QAbstractButton*>(name)->isChecked() ? 1 : 0);
        }
        return marks;
    }

    BankSnapshot examTables() { return BankSnapshot::take(bankPath, nonExamTables()); }
    // Every table but those the exams keep, so that a snapshot holds the exams' own.
    QStringList nonExamTables() {
        QStringList others;
        for (const QVariant& name :
             bank->column(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"))) {
            if (!kExamTables.contains(name.toString(), Qt::CaseInsensitive))
                others << name.toString();
        }
        return others;
    }

    qlonglong drillAnswers() {
        return bank->scalar(QStringLiteral("SELECT count(*) FROM progress_drill_answers"))
            .toLongLong();
    }

    QString bankPath;
    std::optional<TestBank> bank;
};

} // namespace drill_test
