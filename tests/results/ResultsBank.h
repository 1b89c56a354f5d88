#pragma once

// A question bank arranged for the results windows: questions whose keys, marks and
// categories the test decides, written straight into the bank as an ended exam leaves it.
#include "TestBank.h"

#include "data/Schema.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace testing_support {

struct ArrangedQuestion {
    int id;
    std::vector<int> key;
    std::vector<int> marks;
    int category = 0;
    QString type = QStringLiteral("single_answer");
    QVariant diagram = QString();
};

// The candidate's marks for a question answered wrongly: the key's choice moved on by
// one (a multiple-answer key loses its last choice, so it is partly marked).
inline std::vector<int> wrongMarks(const std::vector<int>& key) {
    int keyed = 0;
    for (int mark : key)
        keyed += mark;
    std::vector<int> marks = key;
    if (keyed > 1) {
        for (size_t k = marks.size(); k-- > 0;) {
            if (marks[k] == 1) {
                marks[k] = 0;
                break;
            }
        }
        return marks;
    }
    for (size_t k = 0; k < 4; ++k)
        marks[k] = key[(k + 3) % 4];
    return marks;
}

class ResultsBank {
public:
    ResultsBank() : bank_(TestBank::create(schema::kBankFileName)) {}

    TestBank& bank() { return bank_; }

    // cat rows for the category numbers 0 to count-1, named as TestBank names them.
    void addCategories(int count) {
        for (int i = 0; i < count; ++i) {
            bank_.exec(
                QStringLiteral("INSERT INTO cat (sl_no, cat_desc) VALUES (%1, 'Category %2')")
                    .arg(i + 1)
                    .arg(i));
        }
    }

    void add(int exam, const ArrangedQuestion& question) {
        bank_.addQuestion(exam, question.id, question.key, question.category, question.type,
                          question.diagram);
        bank_.setMarks(exam, question.id, question.marks);
    }

    // The 71 questions of an exam, IDs exam*1000+1 onwards: single-answer keys in turn on
    // choices 1 to 4, every fifth a multiple-answer key on choices 1 and 3. The first
    // `wrong` questions are answered wrongly, the rest as the key; categories from
    // categoryOf(index) (0-based), all 0 by default.
    template <class CategoryOf>
    std::vector<ArrangedQuestion> addExam(int exam, int wrong, CategoryOf categoryOf) {
        std::vector<ArrangedQuestion> questions;
        // One transaction: a commit per row would make every test wait on the disk.
        sqlite::Transaction transaction(bank_.database());
        for (int i = 0; i < 71; ++i) {
            ArrangedQuestion q;
            q.id = exam * 1000 + i + 1;
            if (i % 5 == 4) {
                q.key = {1, 0, 1, 0};
                q.type = QStringLiteral("multiple_answer");
            } else {
                q.key = {0, 0, 0, 0};
                q.key[static_cast<size_t>(i % 4)] = 1;
            }
            q.marks = i < wrong ? wrongMarks(q.key) : q.key;
            q.category = categoryOf(i);
            add(exam, q);
            questions.push_back(q);
        }
        transaction.commit();
        return questions;
    }
    std::vector<ArrangedQuestion> addExam(int exam, int wrong) {
        return addExam(exam, wrong, [](int) { return 0; });
    }

    // cat_scores rows in stored order: positions 2, 3 and 4 as text.
    std::vector<QStringList> categoryScores() {
        std::vector<QStringList> rows;
        sqlite::Statement select = bank_.database().prepare(QStringLiteral(
            "SELECT Cat_total, Cat_correct, cat_scores FROM cat_scores ORDER BY rowid"));
        while (select.step()) {
            rows.push_back({select.value(0).toString(), select.value(1).toString(),
                            select.value(2).toString()});
        }
        return rows;
    }

private:
    TestBank bank_;
};

} // namespace testing_support
