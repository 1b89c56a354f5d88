#include "TestBank.h"

#include "data/Schema.h"

#include <QFile>

#include <stdexcept>

namespace testing_support {

TestBank TestBank::create(const QString& path) {
    QFile::remove(path);
    TestBank bank(sqlite::Database::open(path, sqlite::Database::Mode::CreateNew));
    for (const QString& statement : schema::createStatements())
        bank.exec(statement);
    return bank;
}

TestBank TestBank::open(const QString& path) {
    return TestBank(sqlite::Database::open(path));
}

void TestBank::exec(const QString& sql) {
    db_.exec(sql);
}

std::vector<QVariant> TestBank::column(const QString& sql) {
    sqlite::Statement statement = db_.prepare(sql);
    std::vector<QVariant> values;
    while (statement.step())
        values.push_back(statement.value(0));
    return values;
}

QVariant TestBank::scalar(const QString& sql) {
    return db_.scalar(sql);
}

qlonglong TestBank::count(const QString& table) {
    return db_.scalar(QStringLiteral("SELECT count(*) FROM [%1]").arg(table)).toLongLong();
}

void TestBank::addQuestion(int exam, int id, const std::vector<int>& key, int catid,
                           const QString& type, const QVariant& diagram) {
    for (const bool sheet : {false, true}) {
        const QString table = sheet ? schema::answerSheetTable(exam) : schema::answerKeyTable(exam);
        sqlite::Statement insert = db_.prepare(
            QStringLiteral("INSERT INTO %1 (ID, question, answer1, answer2, answer3, answer4, "
                           "correctanswer1, correctanswer2, correctanswer3, correctanswer4, "
                           "explanation, question_type, diagram1%2) VALUES "
                           "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?%3)")
                .arg(table, sheet ? QStringLiteral(", catid, cat_desc") : QString(),
                     sheet ? QStringLiteral(", ?, ?") : QString()));
        int p = 1;
        insert.bind(p++, id);
        insert.bind(p++, QStringLiteral("Question %1 of exam %2").arg(id).arg(exam));
        for (int k = 1; k <= 4; ++k)
            insert.bind(p++, QStringLiteral("Choice %1 of question %2").arg(k).arg(id));
        for (int k = 0; k < 4; ++k)
            insert.bind(p++, sheet ? 0 : key.at(static_cast<size_t>(k)));
        insert.bind(p++, QStringLiteral("Explanation of question %1").arg(id));
        insert.bind(p++, type);
        insert.bind(p++, diagram);
        if (sheet) {
            insert.bind(p++, catid);
            insert.bind(p++, QStringLiteral("Category %1").arg(catid));
        }
        insert.step();
    }
}

void TestBank::storeSheetInAddedOrder(int exam) {
    const QString table = schema::answerSheetTable(exam);
    QString create;
    {
        sqlite::Statement ddl = db_.prepare(
            QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?"));
        ddl.bind(1, table);
        if (!ddl.step())
            throw std::runtime_error("no table " + table.toStdString());
        create = ddl.value(0).toString();
    } // a statement still running would keep the table from being dropped
    if (create.count(QStringLiteral("ID INTEGER PRIMARY KEY")) != 1)
        throw std::runtime_error("unexpected key in " + create.toStdString());
    create.replace(QStringLiteral("ID INTEGER PRIMARY KEY"), QStringLiteral("ID INT PRIMARY KEY"));
    exec(QStringLiteral("DROP TABLE %1").arg(table));
    exec(create);
}

void TestBank::setMarks(int exam, int id, const std::vector<int>& marks) {
    sqlite::Statement update = db_.prepare(
        QStringLiteral("UPDATE %1 SET correctanswer1 = ?, correctanswer2 = ?, correctanswer3 = ?, "
                       "correctanswer4 = ? WHERE ID = ?")
            .arg(schema::answerSheetTable(exam)));
    for (int k = 0; k < 4; ++k)
        update.bind(k + 1, marks.at(static_cast<size_t>(k)));
    update.bind(5, id);
    update.step();
}

std::vector<int> TestBank::marks(int exam, int id) {
    sqlite::Statement select = db_.prepare(
        QStringLiteral("SELECT correctanswer1, correctanswer2, correctanswer3, correctanswer4 "
                       "FROM %1 WHERE ID = ?")
            .arg(schema::answerSheetTable(exam)));
    select.bind(1, id);
    std::vector<int> result;
    if (select.step()) {
        for (int k = 0; k < 4; ++k)
            result.push_back(select.value(k).toInt());
    }
    return result;
}

} // namespace testing_support
