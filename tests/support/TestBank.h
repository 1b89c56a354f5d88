#pragma once

#include "data/Sqlite.h"

#include <QString>
#include <QVariant>

#include <vector>

namespace testing_support {

// Direct access to a question bank file for arranging a test and checking what landed
// in it, outside the program's own data layer.
class TestBank {
public:
    // Creates an empty bank with the program's schema at path (replacing any file).
    static TestBank create(const QString& path);
    // Opens an existing bank.
    static TestBank open(const QString& path);

    void exec(const QString& sql);
    // The first column of every row of a query.
    std::vector<QVariant> column(const QString& sql);
    QVariant scalar(const QString& sql);
    qlonglong count(const QString& table);

    // Adds one question to an exam's answer key and answer sheet tables. key holds the
    // four correct marks; the sheet's marks start as No.
    void addQuestion(int exam, int id, const std::vector<int>& key, int catid = 0,
                     const QString& type = QStringLiteral("single_answer"),
                     const QVariant& diagram = QString());
    // Makes an exam's answer sheet table, which must still be empty, keep its rows in the
    // order they are added rather than in ID order: its ID becomes an INT PRIMARY KEY, which
    // unlike INTEGER PRIMARY KEY is not the row's own number.
    void storeSheetInAddedOrder(int exam);
    // Sets the candidate's four marks of a question in an exam's answer sheet.
    void setMarks(int exam, int id, const std::vector<int>& marks);
    std::vector<int> marks(int exam, int id);

    sqlite::Database& database() { return db_; }

private:
    explicit TestBank(sqlite::Database db) : db_(std::move(db)) {}
    sqlite::Database db_;
};

} // namespace testing_support
