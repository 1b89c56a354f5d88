// Direct connections: opened by file name alone, never creating a bank, with the
// recordset operations the draw and the score sheet use.
#include "BankRecipe.h"
#include "GuiTest.h"
#include "PermissionsHold.h"
#include "TestBank.h"

#include "data/BankError.h"
#include "data/Connection.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using data::BankError;
using data::Connection;
using testing_support::TestBank;

namespace {

// Each test gets a fresh bank in workDir() whose exam 2 table holds the IDs 3, 4, 8 and 20, added
// in that order, so stored-order checks can expect 3 first and 20 last. Exam 1 and tblRandom are
// left without rows.
class ConnectionTest : public testing_support::GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        testing_support::BankRecipe recipe;
        for (int id : {3, 4, 8, 20})
            recipe.add(2, {id, {1, 0, 0, 0}});
        bank.emplace(TestBank::open(testing_support::makeBank(workDir(), recipe)));
    }
    // Held in an optional so a test can close the fixture's own connection with reset() before it
    // changes the bank's permissions.
    std::optional<TestBank> bank;
};

// Runs the work and returns the user message of any BankError it throws, or an empty string when
// nothing is thrown. Other exception types pass straight through, so an empty result means only
// that no BankError was raised.
QString errorOf(const std::function<void()>& work) {
    try {
        work();
    } catch (const BankError& error) {
        return error.userMessage();
    }
    return {};
}

TEST(ConnectionOpenTest, MissingBankIsAnErrorAndNoFileIsCreated) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kortane09.mdb"));
    // Opening by path alone must fail on a missing file rather than create an empty one, which the
    // check on QFile::exists confirms afterwards.
    const QString message = errorOf([&] { Connection::open(path); });
    EXPECT_TRUE(message.contains(QStringLiteral("kortane09.mdb was not found")));
    EXPECT_FALSE(QFile::exists(path));
}

TEST(ConnectionOpenTest, FilesThatAreNotQuestionBanksAreNamedAsSuch) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kortane09.mdb"));
    // Three files that are not banks: an empty one, plain text, and one that begins with the
    // SQLite header text followed by 200 filler bytes. Each must give a non-empty message that
    // names the file.
    for (const QByteArray& content :
         {QByteArray(), QByteArray("This is a text file, not a database.\n"),
          QByteArray("SQLite format 3") + QByteArray(200, '\x01')}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        file.close();
        // A table is opened as well because the error is accepted from either the open or the
        // first read of a table.
        const QString message = errorOf([&] {
            Connection connection = Connection::open(path);
            connection.openTable(QStringLiteral("IIS_Exam1"));
        });
        EXPECT_TRUE(message.contains(QStringLiteral("kortane09.mdb"))) << message.toStdString();
        EXPECT_FALSE(message.isEmpty());
    }
}

// Table and field names match regardless of case, as "iis_exam2", "ID" and "id" show.
TEST_F(ConnectionTest, TableRecordsetReadsStoredOrderCountAndSeeks) {
    Connection connection = Connection::open();
    data::TableRecordset table = connection.openTable(QStringLiteral("iis_exam2"));
    table.moveFirst();
    EXPECT_EQ(table.field(QStringLiteral("ID")).toInt(), 3);
    table.moveLast();
    EXPECT_EQ(table.field(QStringLiteral("id")).toInt(), 20);
    EXPECT_EQ(table.recordCount(), 4);
    // After a seek on the primaryKey index, noMatch reports whether a row was found: 8 is one of
    // the stored IDs and 9 is not.
    table.setIndex(QStringLiteral("primaryKey"));
    table.seek(QStringLiteral("="), 8);
    EXPECT_FALSE(table.noMatch());
    table.seek(QStringLiteral("="), 9);
    EXPECT_TRUE(table.noMatch());
}

TEST_F(ConnectionTest, TableRecordsetReadsEveryIdInStoredOrder) {
    // The expected 2000000000, 30, 1 is insertion order, not sorted order, and the first value
    // checks that large IDs survive as qlonglong.
    bank->storeSheetInAddedOrder(3);
    for (int id : {2000000000, 30, 1})
        bank->addQuestion(3, id, {0, 1, 0, 0});
    // The row whose ID is NULL is left out by ids(), since only three values are expected.
    bank->exec(QStringLiteral("INSERT INTO IIS_Exam3 (ID, question) VALUES (NULL, 'no ID')"));
    Connection connection = Connection::open();
    EXPECT_EQ(connection.openTable(QStringLiteral("iis_exam2")).ids(),
              (std::vector<qlonglong>{3, 4, 8, 20}));
    EXPECT_EQ(connection.openTable(QStringLiteral("IIS_EXAM3")).ids(),
              (std::vector<qlonglong>{2000000000, 30, 1}));
    // The recipe puts no questions in exam 1, so its list is empty.
    EXPECT_TRUE(connection.openTable(QStringLiteral("iis_exam1")).ids().empty());
}

// The Dynaset's connection lives in its own scope, so it is closed before the fixture's separate
// connection reads tblRandom.
TEST_F(ConnectionTest, DynasetFindsAddsAndAnotherConnectionSeesIt) {
    {
        Connection connection = Connection::open();
        data::Dynaset random = connection.openDynaset(QStringLiteral("tblrandom"));
        // tblRandom starts empty here, so the first search for ID 17 finds nothing.
        random.findFirst(QStringLiteral("ID =17"));
        EXPECT_TRUE(random.noMatch());
        random.addNew();
        random.setField(QStringLiteral("sl_no"), 1);
        random.setField(1, 17); // by position: ID
        // After update() the added row can be found, and only that one row ends up in the table.
        random.update();
        random.findFirst(QStringLiteral("ID =17"));
        EXPECT_FALSE(random.noMatch());
        EXPECT_EQ(random.field(QStringLiteral("sl_no")).toInt(), 1);
    }
    EXPECT_EQ(bank->column(QStringLiteral("SELECT ID FROM tblRandom")),
              (std::vector<QVariant>{QVariant(17LL)}));
}

// A bank in a folder that may only be read (the bank's own permissions aside): its log
// files cannot be made, so it is read as it stands; reads work, writes are refused as
// read-only, and the file and the folder stay as they were. The folder is entered by its
// full path, whatever the path holds.
TEST(ConnectionOpenTest, ABankInAReadOnlyFolderIsReadAndNeverWritten) {
    // Spaces, '#', '%20' and '?' in the folder name check that the path is used exactly as given.
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("shared #1 %20 ?"));
    ASSERT_TRUE(QDir().mkdir(folder));
    testing_support::BankRecipe recipe;
    recipe.add(2, {3, {1, 0, 0, 0}});
    const QString path = testing_support::makeBank(folder, recipe);
    // In WAL mode, as the shipped bank is; closing the connection removes its log again.
    TestBank::open(path).exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    // The digest and the file list are taken once, and each pass must leave both unchanged.
    const QByteArray before = testing_support::fileDigest(path);
    const QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    // The folder is read and enter only in both passes; only the bank file's own write bit
    // differs.
    for (const bool bankWritable : {true, false}) {
        SCOPED_TRACE(bankWritable ? "bank writable" : "bank read-only");
        ASSERT_TRUE(QFile::setPermissions(path, bankWritable ? QFile::ReadOwner | QFile::WriteOwner
                                                             : QFile::ReadOwner));
        ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        {
            testing_support::PermissionsHold asAUser;
            QFile probe(QDir(folder).filePath(QStringLiteral("probe")));
            // If a file can still be made, the folder's write bit is restored so the temporary
            // directory can be removed, and the test is skipped because the refusal cannot be
            // observed.
            if (probe.open(QIODevice::WriteOnly)) {
                probe.remove();
                QFile::setPermissions(folder,
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
                GTEST_SKIP() << "this process can write into a read-only folder";
            }
            Connection connection = Connection::open(path);
            // Even when the bank file itself is writable, the connection is read-only because the
            // folder is.
            EXPECT_TRUE(connection.database().isReadOnly());
            EXPECT_EQ(connection.openTable(QStringLiteral("IIS_Exam2")).recordCount(), 1);
            EXPECT_TRUE(errorOf([&] {
                            connection.execute(QStringLiteral("delete * from tblrandom;"));
                        }).contains(QStringLiteral("read-only")));
        }
        // Write permission is restored after each pass so the final cleanup of the temporary
        // directory can delete the folder.
        ASSERT_TRUE(
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        EXPECT_EQ(testing_support::fileDigest(path), before);
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), files);
    }
}

// Each kind of missing object is named in the message. The test expects tblRandom to have no index
// called primaryKey.
TEST_F(ConnectionTest, MissingTableColumnOrIndexIsNamed) {
    Connection connection = Connection::open();
    EXPECT_TRUE(errorOf([&] {
                    connection.openTable(QStringLiteral("nothing"));
                }).contains(QStringLiteral("no table nothing")));
    data::TableRecordset table = connection.openTable(QStringLiteral("tblRandom"));
    EXPECT_TRUE(errorOf([&] {
                    table.setIndex(QStringLiteral("primaryKey"));
                }).contains(QStringLiteral("primaryKey")));
    EXPECT_TRUE(errorOf([&] {
                    connection.execute(QStringLiteral("delete * from gone;"));
                }).contains(QStringLiteral("no table gone")));
}

TEST_F(ConnectionTest, ReadOnlyBankRefusesWritesWithAClearMessage) {
    // The fixture's connection is closed first. The bank is then addressed by the relative name
    // kortane09.mdb.
    bank.reset();
    QFile::setPermissions(QStringLiteral("kortane09.mdb"), QFileDevice::ReadOwner);
    testing_support::PermissionsHold asAUser;
    // A process that can still write the file could not show the refusal, so the test is skipped.
    if (testing_support::canOpenForWriting(QStringLiteral("kortane09.mdb")))
        GTEST_SKIP() << "running as a user who can write read-only files";
    Connection connection = Connection::open();
    EXPECT_TRUE(errorOf([&] {
                    connection.execute(QStringLiteral("delete * from tblrandom;"));
                }).contains(QStringLiteral("read-only")));
}

} // namespace
