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

#include <gtest/gtest.h>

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

} // namespace
