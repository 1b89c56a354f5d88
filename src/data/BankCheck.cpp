/*
 * Filters the schema's required table shapes down to the six this exam uses, and compares each
 * shape's columns with the bank's columns without regard to case. It then selects the answer
 * sheet's primaryKey index as a final test.
 */
#include "data/BankCheck.h"

#include "data/BankError.h"
#include "data/Connection.h"
#include "data/Schema.h"

namespace data {

void checkExamTables(Connection& connection, int exam) {
    const QString answerSheet = schema::answerSheetTable(exam);
    // The draw, the exam window, the show-answer window and the score sheet.
    const QStringList used = {answerSheet,
                              schema::answerKeyTable(exam),
                              QStringLiteral("tblRandom"),
                              QStringLiteral("showans"),
                              QStringLiteral("cat"),
                              QStringLiteral("cat_scores")};
    sqlite::Database& db = connection.database();
    // A required table outside the used list is skipped, so a bank lacking only such tables
    // passes; a used table that is absent makes tableColumns throw before any column is compared.
    for (const schema::TableShape& table : schema::requiredTables()) {
        if (!used.contains(table.name, Qt::CaseInsensitive))
            continue;
        const QStringList columns = tableColumns(db, table.name);
        for (const QString& column : table.columns) {
            if (!columns.contains(column, Qt::CaseInsensitive)) {
                throw BankError(QStringLiteral("The question bank %1 has no column %2 in the "
                                               "table %3.")
                                    .arg(db.fileName(), column, table.name));
            }
        }
    }
    // setIndex throws BankError unless the table's primary key is ID; the recordset is discarded
    // at once, since only that test matters here.
    connection.openTable(answerSheet).setIndex(QStringLiteral("primaryKey"));
}

} // namespace data
