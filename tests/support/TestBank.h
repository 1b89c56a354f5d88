#pragma once

#include "BankRecipe.h"

#include "data/Sqlite.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <map>
#include <optional>
#include <vector>

namespace testing_support {

// Direct access to a question bank file (made by makeBank) for arranging a test and
// checking what landed in it, outside the program's own data layer.
class TestBank {
public:
    static TestBank open(const QString& path);

    void exec(const QString& sql);
    // The first column of every row of a query.
    std::vector<QVariant> column(const QString& sql);
    QVariant scalar(const QString& sql);
    qlonglong count(const QString& table);

    // Adds one question to an exam's answer key and answer sheet tables. key holds the
    // four correct marks; the sheet's marks start as No. Texts as for ArrangedQuestion.
    void addQuestion(int exam, int id, const std::vector<int>& key, int catid = 0,
                     const QString& type = QStringLiteral("single_answer"),
                     const QVariant& diagram = QString());
    // Adds an arranged question with its marks.
    void add(int exam, const ArrangedQuestion& question);
    // Adds arranged questions in one transaction (a commit per row would make every test
    // wait on the disk).
    void add(int exam, const std::vector<ArrangedQuestion>& questions);
    // A cat row.
    void addCategory(int number, const QString& name);
    // cat rows "Category 0" to "Category <count-1>" at sl_no 1 to count, named as the
    // answer sheets of arranged questions name them.
    void addCategories(int count);
    // An objectives row, and the objective's question_objectives rows for the exam's
    // questions `ids`.
    void addObjective(const QString& number, int category, const QString& title, int exam,
                      const std::vector<int>& ids);
    // Makes an exam's answer sheet table, which must still be empty, keep its rows in the
    // order they are added rather than in ID order: its ID becomes an INT PRIMARY KEY, which
    // unlike INTEGER PRIMARY KEY is not the row's own number.
    void storeSheetInAddedOrder(int exam);
    // Sets the candidate's four marks of a question in an exam's answer sheet.
    void setMarks(int exam, int id, const std::vector<int>& marks);
    std::vector<int> marks(int exam, int id);
    // cat_scores rows in stored order: Cat_total, Cat_correct and cat_scores as text.
    std::vector<QStringList> categoryScores();

    sqlite::Database& database() { return db_; }

private:
    explicit TestBank(sqlite::Database db) : db_(std::move(db)) {}
    sqlite::Database db_;
};

// Everything a bank stores, table by table: its schema and every row in stored order,
// read through a connection of its own that never writes (the log of a bank in WAL
// mode included). Tables named in `leaveOut` are skipped, schema and rows. Nothing when the file
// cannot be read as a database; then its bytes tell whether it changed.
std::optional<std::map<QString, QStringList>> bankContent(const QString& path,
                                                          const QStringList& leaveOut = {});

// The bytes of a file, hashed; empty when there is no such file.
QByteArray fileDigest(const QString& path);

// What a bank holds, for before-and-after comparison: its content when it can be read,
// else its bytes.
struct BankSnapshot {
    std::optional<std::map<QString, QStringList>> content;
    QByteArray bytes;

    static BankSnapshot take(const QString& path, const QStringList& leaveOut = {});
    bool operator==(const BankSnapshot& other) const {
        return content == other.content && bytes == other.bytes;
    }
};

// The result of PRAGMA integrity_check on the bank opened as the program opens it (a
// log left by a killed program is taken in first), "ok" for a sound bank.
QString integrityCheck(const QString& path);

} // namespace testing_support
