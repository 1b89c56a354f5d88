#pragma once

// Shared by the practice exam tests: a question bank with two full exams (71 questions
// each, numbered with gaps, every kind of question type and exhibit) and one exam too
// short to draw from; a fixture that opens the exam window; and a stand-in score sheet
// that records what the answer sheet held when it was created.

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

struct Question {
    int id;
    QString type;
    QVariant diagram; // null, empty or a path
    std::vector<int> key;
};

inline constexpr int kFullExamSize = 71;
inline constexpr int kShortExam = 3; // five questions: the draw of 71 falls short

// The questions of an exam: IDs e*1000+1 upwards with a gap of three after every ten;
// the types cycle through the exact single-answer spelling and four others that must
// give check boxes; every seventh question has an exhibit, others an empty or null one.
inline std::vector<Question> examQuestions(int exam) {
    static const QString types[] = {
        QStringLiteral("single_answer"), QStringLiteral("multiple_answer"),
        QStringLiteral("Single_answer"), QStringLiteral("single_answer "), QString()};
    const int count = exam == kShortExam ? 5 : kFullExamSize;
    std::vector<Question> questions;
    for (int i = 0; i < count; ++i) {
        Question q;
        q.id = exam * 1000 + 1 + i + (i / 10) * 3;
        q.type = types[i % 5];
        q.diagram = i % 7 == 0   ? QVariant(QStringLiteral("exhibits/q%1.png").arg(q.id))
                    : i % 7 == 3 ? QVariant()
                                 : QVariant(QString());
        q.key = q.type == QLatin1String("single_answer") ? std::vector<int>{0, 0, 0, 0}
                                                         : std::vector<int>{1, 0, 1, 0};
        if (q.type == QLatin1String("single_answer"))
            q.key[static_cast<size_t>(i % 4)] = 1;
        questions.push_back(q);
    }
    return questions;
}

inline const Question& questionById(int exam, int id) {
    static std::map<int, std::vector<Question>> byExam;
    auto& questions = byExam[exam];
    if (questions.empty())
        questions = examQuestions(exam);
    for (const Question& q : questions) {
        if (q.id == id)
            return q;
    }
    throw std::runtime_error("no such question");
}

inline bool hasExhibit(const Question& q) {
    return !q.diagram.isNull() && !q.diagram.toString().isEmpty();
}

inline testing_support::TestBank buildBank(const QString& path) {
    testing_support::TestBank bank = testing_support::TestBank::create(path);
    for (int exam = 1; exam <= 3; ++exam) {
        for (const Question& q : examQuestions(exam))
            bank.addQuestion(exam, q.id, q.key, q.id % 3, q.type, q.diagram);
    }
    bank.exec(QStringLiteral("INSERT INTO cat VALUES (0, 'Category 0'), (1, 'Category 1'), "
                             "(2, 'Category 2')"));
    bank.exec(QStringLiteral(
        "INSERT INTO [Test Information] VALUES ('Kortane+ Practice Tests', 'Corvanti Authors', "
        "'2026', 'Three practice exams.\nLine two.', 'Use at your own risk.', 71)"));
    return bank;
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
        bank.emplace(buildBank(QDir(workDir()).filePath(schema::kBankFileName)));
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
    static void clickWidget(QWidget* widget) {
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
        QTest::mouseClick(widget, Qt::LeftButton, {}, at);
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
