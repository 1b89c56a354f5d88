// The program's settings table: a bank without it reads as having no setting, the first
// write makes it, a value is replaced in place and bound rather than pasted into the SQL,
// and a bank that may only be read is left byte for byte as it was.
#include "BankRecipe.h"
#include "PermissionsHold.h"
#include "TestBank.h"

#include "data/Connection.h"
#include "data/Schema.h"
#include "data/Settings.h"

#include <QFile>
#include <QTemporaryDir>

#include <optional>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <utime.h>

namespace {

using testing_support::TestBank;

class SettingsTableTest : public ::testing::Test {
protected:
    void SetUp() override { path = testing_support::makeBank(dir.path()); }

    QTemporaryDir dir;
    QString path;
};

TEST_F(SettingsTableTest, ABankWithoutTheTableReadsEmptyAndTheFirstWriteMakesIt) {
    data::Connection bank = data::Connection::open(path);
    EXPECT_TRUE(data::settings::read(bank).empty());
    EXPECT_EQ(TestBank::open(path)
                  .scalar(QStringLiteral(
                      "SELECT count(*) FROM sqlite_master WHERE name = 'corvanti_settings'"))
                  .toInt(),
              0);

    const QString awkward =
        QStringLiteral("it's'); DROP TABLE %1; --").arg(schema::answerKeyTable(1));
    EXPECT_TRUE(data::settings::write(bank, QStringLiteral("colour_scheme"), QStringLiteral("1")));
    EXPECT_TRUE(data::settings::write(bank, QStringLiteral("note"), awkward));
    EXPECT_TRUE(data::settings::write(bank, QStringLiteral("colour_scheme"), QStringLiteral("2")));

    const std::map<QString, QString> stored = data::settings::read(bank);
    EXPECT_EQ(stored, (std::map<QString, QString>{{QStringLiteral("colour_scheme"), "2"},
                                                  {QStringLiteral("note"), awkward}}));
    TestBank check = TestBank::open(path);
    EXPECT_EQ(check.count(QStringLiteral("corvanti_settings")), 2);
    EXPECT_EQ(check
                  .scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = '%1'")
                              .arg(schema::answerKeyTable(1)))
                  .toInt(),
              1);
}

TEST_F(SettingsTableTest, ABankThatMayOnlyBeReadIsNotWritten) {
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup));
    const QByteArray before = testing_support::fileDigest(path);
    {
        testing_support::PermissionsHold hold;
        data::Connection bank = data::Connection::open(path);
        EXPECT_FALSE(data::settings::write(bank, QStringLiteral("text_size_percent"),
                                           QStringLiteral("150")));
        EXPECT_TRUE(data::settings::read(bank).empty());
    }
    EXPECT_EQ(testing_support::fileDigest(path), before);
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
}

// The folder's modification time: it moves when a file is made or removed in it.
timespec folderChanged(const QString& folder) {
    struct stat status {};
    EXPECT_EQ(::stat(QFile::encodeName(folder).constData(), &status), 0);
    return status.st_mtim;
}

// A glance reads what a bank in WAL mode holds: as the file stands when no log waits beside
// it, leaving its folder as it was, and with the log when another connection still has one.
TEST_F(SettingsTableTest, AGlanceReadsTheSettingsAndLeavesAnIdleBanksFolderAlone) {
    TestBank::open(path).exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    {
        data::Connection bank = data::Connection::open(path);
        ASSERT_TRUE(data::settings::write(bank, QStringLiteral("colour_scheme"), "2"));
    }
    const std::map<QString, QString> stored{{QStringLiteral("colour_scheme"), "2"}};
    ASSERT_FALSE(QFile::exists(path + "-wal"));

    struct Case {
        const char* name;
        bool logWaiting;
    };
    for (const Case& c : {Case{"idle bank", false}, Case{"log waiting", true}}) {
        SCOPED_TRACE(c.name);
        std::optional<data::Connection> holder;
        if (c.logWaiting) {
            // Another connection keeps the bank open with a write still in its log.
            holder.emplace(data::Connection::open(path));
            holder->database().exec(QStringLiteral("PRAGMA wal_autocheckpoint=0"));
            ASSERT_TRUE(data::settings::write(*holder, QStringLiteral("text_size_percent"), "150"));
            ASSERT_TRUE(QFile::exists(path + "-wal"));
        }
        // An old time, so that any change to the folder shows whatever the clock's grain.
        const utimbuf old{1000, 1000};
        ASSERT_EQ(::utime(QFile::encodeName(dir.path()).constData(), &old), 0);

        std::map<QString, QString> expected = stored;
        if (c.logWaiting)
            expected[QStringLiteral("text_size_percent")] = "150";
        {
            data::Connection glance = data::Connection::glance(path);
            EXPECT_EQ(data::settings::read(glance), expected);
        }
        if (!c.logWaiting) {
            EXPECT_EQ(folderChanged(dir.path()).tv_sec, 1000);
            EXPECT_EQ(folderChanged(dir.path()).tv_nsec, 0);
            EXPECT_FALSE(QFile::exists(path + "-wal"));
            EXPECT_FALSE(QFile::exists(path + "-shm"));
        }
    }
}

} // namespace
