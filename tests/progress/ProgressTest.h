#pragma once

// Shared by the progress history tests: practice exams ended through the real exam window
// and score sheet over a bank whose marks the test arranges, and the Progress window opened
// from the main window's menu.

#include "BankRecipe.h"
#include "GuiTest.h"
#include "TestBank.h"

#include "data/History.h"
#include "platform/Forms.h"
#include "platform/Ticker.h"
#include "progress/frmProgress.h"
#include "session/Windows.h"
#include "shell/Module2.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace progress_test {

namespace Forms = platform::Forms;
using testing_support::ArrangedQuestion;
using testing_support::TestBank;

// A control of a window by its object name; nullptr when there is none.
template <class T = QWidget> T* part(QWidget* window, const char* name) {
    return window == nullptr ? nullptr : window->findChild<T*>(QString::fromLatin1(name));
}

// How the candidate answers a question of an arranged exam.
enum class Answering { Right, Wrong, Unanswered };

class ProgressTest : public testing_support::GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        bank.emplace(TestBank::open(testing_support::makeBank(workDir())));
        Module2::Main(session());
    }

    // An exam of 71 questions in `categories` categories (question i in category
    // i % categories), all answered as the key until an attempt says otherwise.
    void arrangeExam(int exam, int categories) {
        if (bank->count(QStringLiteral("cat")) < categories)
            bank->addCategories(categories);
        questions[exam] =
            testing_support::arrangedExam(exam, 0, [categories](int i) { return i % categories; });
        bank->add(exam, questions[exam]);
    }

    // The candidate's marks for one attempt: each question by `answering(index)`.
    void markExam(int exam, const std::function<Answering(int index)>& answering) {
        sqlite::Transaction transaction(bank->database());
        const std::vector<ArrangedQuestion>& arranged = questions.at(exam);
        for (size_t i = 0; i < arranged.size(); ++i) {
            const ArrangedQuestion& q = arranged[i];
            switch (answering(static_cast<int>(i))) {
            case Answering::Right:
                bank->setMarks(exam, q.id, q.key);
                break;
            case Answering::Wrong:
                bank->setMarks(exam, q.id, testing_support::wrongMarks(q.key));
                break;
            case Answering::Unanswered:
                bank->setMarks(exam, q.id, {0, 0, 0, 0});
                break;
            }
        }
        transaction.commit();
    }
    // The first `wrong` questions answered wrongly, the rest as the key.
    void markExam(int exam, int wrong) {
        markExam(exam, [wrong](int i) { return i < wrong ? Answering::Wrong : Answering::Right; });
    }

    // Ends practice exam `exam` as the candidate does: the exam window opens over the
    // arranged marks, its clock runs `seconds`, End Exam shows the real score sheet, and
    // (when `leave`) the sheet's Exit returns to the main window. Returns the sheet.
    platform::Form* takeExam(int exam, const QString& name, int seconds, bool leave = true) {
        session().CandidateName = name;
        session().startPracticeExam(exam);
        platform::Form* window = Forms::show(windows::Form211);
        EXPECT_NE(window, nullptr);
        if (window == nullptr)
            return nullptr;
        for (int s = 0; s < seconds; ++s) {
            for (platform::Ticker* ticker : window->findChildren<platform::Ticker*>())
                ticker->fire();
        }
        QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("cmdEndExam")),
                          Qt::LeftButton);
        settle();
        platform::Form* sheet = Forms::find(windows::Form3);
        EXPECT_NE(sheet, nullptr);
        if (sheet != nullptr && leave) {
            QTest::mouseClick(sheet->findChild<QPushButton*>(QStringLiteral("CmdExit")),
                              Qt::LeftButton);
            settle();
        }
        return sheet;
    }

    // Review > Progress... on the main window.
    progress::frmProgress* openProgress() {
        platform::Form* main = Forms::find(windows::Form1);
        EXPECT_NE(main, nullptr);
        if (main == nullptr)
            return nullptr;
        auto* item = main->findChild<QAction*>(QStringLiteral("mnuProgress"));
        EXPECT_NE(item, nullptr);
        if (item == nullptr)
            return nullptr;
        item->trigger();
        settle();
        return Forms::findAs<progress::frmProgress>(windows::frmProgress);
    }

    // What the attempts table shows: every row's cells as the user reads them.
    static std::vector<QStringList> shownAttempts(QWidget* window) {
        std::vector<QStringList> rows;
        auto* table = part<QTableView>(window, "grdAttempts");
        if (table == nullptr)
            return rows;
        const QAbstractItemModel* model = table->model();
        for (int r = 0; r < model->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < model->columnCount(); ++c)
                cells << model->index(r, c).data().toString();
            rows.push_back(cells);
        }
        return rows;
    }

    // The first column of each row of a query on the bank.
    std::vector<QVariant> column(const QString& sql) { return bank->column(sql); }
    qlonglong count(const QString& table) { return bank->count(table); }

    std::optional<TestBank> bank;
    std::map<int, std::vector<ArrangedQuestion>> questions;
};

} // namespace progress_test
