#pragma once

// Shared by the practice exam tests: a fixture over the exam-test mix bank (two full
// exams of 71 questions, numbered with gaps, every kind of question type and exhibit, and
// one exam too short to draw from) that opens the exam window, and a stand-in score sheet
// that records what the answer sheet held when it was created.

#include "BankRecipe.h"
#include "GuiTest.h"
#include "TestBank.h"

#include "data/Schema.h"
#include "exam/Form211.h"
#include "platform/Forms.h"
#include "platform/Ticker.h"
#include "session/Windows.h"
#include "shell/Module2.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include <map>
#include <optional>
#include <vector>

namespace exam_test {

using Question = testing_support::ArrangedQuestion;
using testing_support::hasExhibit;

inline constexpr int kFullExamSize = 71;
inline constexpr int kShortExam = testing_support::kMixShortExam;

// A question of the bank's mix by its ID.
inline const Question& questionById(int exam, int id) {
    return testing_support::examMixQuestion(exam, id);
}

// What the answer sheet held when the score sheet was created.
struct ScoringRecord {
    int examMode = 0;
    std::map<int, std::vector<int>> marks; // every row of the answer sheet table
};

inline std::optional<ScoringRecord>& lastScoring() {
    static std::optional<ScoringRecord> record;
    return record;
}

// A stand-in score sheet: records the answer sheet at its creation, as the real one
// scores it then.
class ScoreSheetStandIn final : public platform::Form {
public:
    explicit ScoreSheetStandIn(const session::ExamSession& session)
        : platform::Form(windows::Form3) {
        ScoringRecord record;
        record.examMode = session.ExamMode();
        testing_support::TestBank bank = testing_support::TestBank::open(schema::kBankFileName);
        for (const QVariant& id :
             bank.column(QStringLiteral("SELECT ID FROM %1")
                             .arg(schema::answerSheetTable(session.ExamMode())))) {
            record.marks[id.toInt()] = bank.marks(session.ExamMode(), id.toInt());
        }
        lastScoring() = record;
    }
};

class ExamTest : public testing_support::GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        bank.emplace(testing_support::TestBank::open(
            testing_support::makeBank(workDir(), testing_support::BankRecipe::examMix())));
        lastScoring().reset();
        useScoreSheetStandIn();
    }

    void useScoreSheetStandIn() {
        platform::Forms::registerForm(
            windows::Form3, [this] { return std::make_unique<ScoreSheetStandIn>(session()); });
    }

    // The program's start: the main window shown (registering every window again, so the
    // stand-in score sheet goes back in).
    void startProgram() {
        Module2::Main(session());
        useScoreSheetStandIn();
    }
    void TearDown() override {
        bank.reset();
        GuiTest::TearDown();
    }

    // Opens the exam window of an exam as the notice window's OK does.
    exam::Form211* openExam(int exam) {
        setExamMode(exam);
        return platform::Forms::showAs<exam::Form211>(windows::Form211);
    }

    exam::Form211* examWindow() const {
        return platform::Forms::findAs<exam::Form211>(windows::Form211);
    }

    template <class T>
    T* control(const char* name, platform::FormId form = windows::Form211) const {
        platform::Form* window = platform::Forms::find(form);
        return window == nullptr ? nullptr : window->findChild<T*>(QString::fromLatin1(name));
    }

    // tblRandom's IDs in draw order.
    std::vector<int> drawOrder() {
        std::vector<int> ids;
        for (const QVariant& id :
             bank->column(QStringLiteral("SELECT ID FROM tblRandom ORDER BY sl_no")))
            ids.push_back(id.toInt());
        return ids;
    }

    int shownId() const { return control<QLineEdit>("Text1")->text().toInt(); }
    QString shownNumber() const { return control<QLabel>("LblRec_Count")->text(); }

    void click(const char* name, platform::FormId form = windows::Form211) {
        auto* button = control<QPushButton>(name, form);
        ASSERT_NE(button, nullptr) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // A click where a user would click: on the indicator of a check box or an option
    // button (a box without text takes clicks only there), in the middle of anything else.
    // The layout is brought up to date first: the controls of the other presentation may
    // just have been swapped for these, and a click must land where the box is drawn.
    static void clickWidget(QWidget* widget, Qt::MouseButton button = Qt::LeftButton) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QPoint at = widget->rect().center();
        const bool check = qobject_cast<QCheckBox*>(widget) != nullptr;
        if (check || qobject_cast<QRadioButton*>(widget) != nullptr) {
            QStyleOptionButton option;
            option.initFrom(widget);
            at = widget->style()
                     ->subElementRect(check ? QStyle::SE_CheckBoxIndicator
                                            : QStyle::SE_RadioButtonIndicator,
                                      &option, widget)
                     .center();
        }
        QTest::mouseClick(widget, button, {}, at);
    }

public:
    // Steps with Next until the current question satisfies the predicate.
    template <class Pred> bool nextUntil(int exam, Pred pred) {
        for (int step = 0; step < kFullExamSize; ++step) {
            if (pred(questionById(exam, shownId())))
                return true;
            click("CmdNextQ");
        }
        return false;
    }

protected:
    // Lets seconds pass: one tick of every running timer of every loaded window.
    void passSeconds(int seconds) {
        for (int s = 0; s < seconds; ++s) {
            for (platform::Form* form : platform::Forms::loadedForms()) {
                for (platform::Ticker* ticker : form->findChildren<platform::Ticker*>())
                    ticker->fire();
            }
        }
    }

    std::vector<int> storedMarks(int exam, int id) { return bank->marks(exam, id); }

    std::optional<testing_support::TestBank> bank;
};

// The fixture's stepping helper, callable from the tests of a derived fixture.
template <class Test, class Pred> bool nextUntil(Test& test, int exam, Pred pred) {
    return test.nextUntil(exam, pred);
}

} // namespace exam_test
