/*
 * Tests shell::GetKeyValue and the About box's System Info button against a platform::Registry
 * that each test replaces. GetKeyValue reads one value into a QString and drops a single trailing
 * NUL. It returns false for a missing key or value and for data that does not fit in 1024 bytes,
 * and a number or binary value reads as empty with true. The button first tries the PATH value
 * under the MSINFO key, then MSINFO32.EXE in the folder that the Shared Tools Location key names.
 * It starts the first program it finds through desktop() and shows the unavailable message when it
 * finds none or the start fails.
 */
#include "GuiTest.h"

#include "platform/Forms.h"
#include "platform/Registry.h"
#include "session/Windows.h"
#include "shell/Module2.h"
#include "shell/SystemInfo.h"
#include "shell/frmAbout.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>

#include <optional>

using platform::Registry;

namespace {

constexpr Registry::Key kMachine = Registry::kLocalMachine;
// Key whose PATH value names the system-information program.
const QByteArray kMsinfoKey = QByteArrayLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO");
// Key whose MSINFO value names a folder expected to hold MSINFO32.EXE.
const QByteArray kLocationKey = QByteArrayLiteral("SOFTWARE\\Microsoft\\Shared Tools Location");
const QString kUnavailable = QStringLiteral("System Information Is Unavailable At This Time");

// Every test reads a registry of its own making.
class SystemInfoTest : public testing_support::GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        // setRegistry hands back the registry it replaces; TearDown puts that one back so that no
        // test's registry outlives it.
        previous_ = platform::setRegistry(std::make_unique<Registry>());
    }
    void TearDown() override {
        platform::setRegistry(std::move(previous_));
        GuiTest::TearDown();
    }

    static Registry& store() { return platform::registry(); }

    // Creates an empty file under workDir and closes it when file goes out of scope; EXPECT rather
    // than ASSERT because the helper returns a value.
    QString makeFile(const QString& name) const {
        const QString path = QDir(workDir()).filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return path;
    }

private:
    std::unique_ptr<Registry> previous_;
};

// type empty means no value is written under the key; expectedText is what value must hold
// afterwards, as local 8-bit bytes.
struct KeyValueCase {
    const char* name;
    // What the registry holds under the MSINFO key, if anything.
    bool keyPresent;
    std::optional<std::uint32_t> type;
    QByteArray data;
    bool expectedResult;
    QByteArray expectedText;
};

std::vector<KeyValueCase> keyValueCases() {
    // The size limit is traced here: 1023 characters plus NUL make 1024 bytes and fit, while 1024
    // plus NUL make 1025 and fail. "tool" with two NULs keeps one, giving five characters.
    const QByteArray chars1023(1023, 'a');
    const QByteArray chars1024(1024, 'b');
    const QByteArray nul(1, '\0');
    return {
        {"missing key", false, std::nullopt, {}, false, {}},
        {"missing value", true, std::nullopt, {}, false, {}},
        {"string with its NUL", true, Registry::kString, "/usr/bin/tool" + nul, true,
         "/usr/bin/tool"},
        {"string without NUL is kept whole", true, Registry::kString, "/usr/bin/tool", true,
         "/usr/bin/tool"},
        {"only the last NUL goes", true, Registry::kString, "tool" + nul + nul, true, "tool" + nul},
        {"empty string", true, Registry::kString, nul, true, {}},
        {"no bytes at all", true, Registry::kString, {}, true, {}},
        {"1023 characters and NUL fill the buffer", true, Registry::kString, chars1023 + nul, true,
         chars1023},
        {"1024 characters without NUL fill the buffer", true, Registry::kString, chars1024, true,
         chars1024},
        {"1024 characters and NUL do not fit", true, Registry::kString, chars1024 + nul, false, {}},
        {"number reads as empty", true, Registry::kNumber, QByteArray("\x2a\0\0\0", 4), true, {}},
        {"binary reads as empty", true, Registry::kBinary, "abc" + nul, true, {}},
    };
}

TEST_F(SystemInfoTest, GetKeyValueCases) {
    for (const KeyValueCase& c : keyValueCases()) {
        SCOPED_TRACE(c.name);
        // A fresh registry for each case, so that no key or value carries over from the case
        // before.
        platform::setRegistry(std::make_unique<Registry>());
        if (c.keyPresent)
            store().createKey(kMachine, kMsinfoKey);
        if (c.type)
            store().setValue(kMachine, kMsinfoKey, "PATH", *c.type, c.data);

        // Preset text shows the output is always overwritten: failing cases must leave it empty,
        // not "left over".
        QString value = QStringLiteral("left over");
        const bool read = shell::GetKeyValue(kMachine, QString::fromLatin1(kMsinfoKey),
                                             QStringLiteral("PATH"), value);
        EXPECT_EQ(read, c.expectedResult);
        EXPECT_EQ(value.toLocal8Bit(), c.expectedText);
        // Compares lengths as well, so a kept NUL such as the fifth character of "tool\0" is
        // checked by count.
        EXPECT_EQ(value.size(), c.expectedText.size());
        // Whatever key GetKeyValue opens must be closed again, on failing paths too.
        EXPECT_EQ(store().openKeyCount(), 0) << "the key is closed on every road";
    }
}

TEST_F(SystemInfoTest, GetKeyValueReadsKeysTheUserMayNotWrite) {
    // The machine's keys are read-only for an ordinary user; write rights would be refused.
    store().setString(kMachine, kMsinfoKey, "PATH", QStringLiteral("/usr/bin/hardinfo"));
    Registry::Key key = 0;
    // Opening the machine key with these rights is refused, so GetKeyValue can succeed only by
    // asking for read access alone.
    ASSERT_EQ(store().openKey(kMachine, kMsinfoKey, 0, 0x2003F, &key),
              Registry::Status::AccessDenied);

    QString value;
    // Key path and value name are given in lower case and still match, so the lookup ignores case.
    EXPECT_TRUE(shell::GetKeyValue(kMachine,
                                   QStringLiteral("software\\microsoft\\shared tools\\msinfo"),
                                   QStringLiteral("path"), value));
    EXPECT_EQ(value, QStringLiteral("/usr/bin/hardinfo"));
}

// The About box's System Info button, with the registry and the desktop set up per case.
class StartSysInfoTest : public SystemInfoTest {
protected:
    void SetUp() override {
        SystemInfoTest::SetUp();
        // Start-up registers the forms, which lets frmAbout be shown through platform::Forms.
        Module2::Main(session());
    }

    shell::frmAbout* openAbout() {
        return platform::Forms::showAs<shell::frmAbout>(windows::frmAbout);
    }

    void clickSysInfo(shell::frmAbout* about) {
        auto* button = about->findChild<QPushButton*>(QStringLiteral("cmdSysInfo"));
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
    }
};

struct RouteCase {
    const char* name;
    enum class Path { Missing, Program, Number, TooLong } path;
    enum class Location { Missing, WithFile, WithoutFile } location;
    bool startSucceeds;
    enum class Started { Nothing, PathProgram, LocationFile } started;
    bool unavailableShown;
};

TEST_F(StartSysInfoTest, FindsTheProgramOrSaysItIsUnavailable) {
    using P = RouteCase::Path;
    using L = RouteCase::Location;
    using S = RouteCase::Started;
    // Fallback traced: a 1024-character PATH fails to read as in the cases above, so the
    // shared-tools file is started; a number PATH reads as empty with true, so there is no
    // fallback, nothing starts and the message shows.
    const RouteCase cases[] = {
        {"PATH entry is started", P::Program, L::WithFile, true, S::PathProgram, false},
        {"shared tools folder when PATH is missing", P::Missing, L::WithFile, true, S::LocationFile,
         false},
        {"PATH too long counts as missing", P::TooLong, L::WithFile, true, S::LocationFile, false},
        {"PATH program fails to start", P::Program, L::WithFile, false, S::PathProgram, true},
        {"nothing registered", P::Missing, L::Missing, true, S::Nothing, true},
        {"folder lacks MSINFO32.EXE", P::Missing, L::WithoutFile, true, S::Nothing, true},
        {"MSINFO32.EXE fails to start", P::Missing, L::WithFile, false, S::LocationFile, true},
        {"PATH is not a string: an empty path cannot start", P::Number, L::WithFile, true,
         S::Nothing, true},
    };
    const QString program = QStringLiteral("/usr/bin/hardinfo");
    // folderWithFile holds MSINFO32.EXE; workDir itself, used for WithoutFile, holds only the
    // tools folder.
    const QString folderWithFile = QDir(workDir()).filePath(QStringLiteral("tools"));
    ASSERT_TRUE(QDir().mkpath(folderWithFile));
    const QString msinfo32 = makeFile(QStringLiteral("tools/MSINFO32.EXE"));

    for (const RouteCase& c : cases) {
        SCOPED_TRACE(c.name);
        platform::setRegistry(std::make_unique<Registry>());
        switch (c.path) {
        case P::Missing:
            store().createKey(kMachine, kMsinfoKey);
            break;
        case P::Program:
            store().setString(kMachine, kMsinfoKey, "PATH", program);
            break;
        case P::Number:
            store().setValue(kMachine, kMsinfoKey, "PATH", Registry::kNumber,
                             QByteArray("\1\0\0\0", 4));
            break;
        case P::TooLong:
            store().setString(kMachine, kMsinfoKey, "PATH", QString(1024, QLatin1Char('x')));
            break;
        }
        if (c.location != L::Missing) {
            store().setString(kMachine, kLocationKey, "MSINFO",
                              c.location == L::WithFile ? folderWithFile : workDir());
        }
        // The desktop recorders are cleared per case; startSucceeds decides whether a started
        // program reports success.
        desktop().startedPrograms.clear();
        desktop().messages.clear();
        desktop().startSucceeds = c.startSucceeds;

        shell::frmAbout* about = openAbout();
        ASSERT_NE(about, nullptr);
        clickSysInfo(about);

        switch (c.started) {
        case S::Nothing:
            EXPECT_TRUE(desktop().startedPrograms.empty());
            break;
        case S::PathProgram:
        case S::LocationFile:
            ASSERT_EQ(desktop().startedPrograms.size(), 1U);
            EXPECT_EQ(desktop().startedPrograms[0].first,
                      c.started == S::PathProgram ? program : msinfo32);
            // The program is started without arguments.
            EXPECT_TRUE(desktop().startedPrograms[0].second.isEmpty());
            break;
        }
        if (c.unavailableShown) {
            ASSERT_EQ(desktop().messages.size(), 1U);
            const platform::Desktop::Message& shown = desktop().messages[0];
            EXPECT_EQ(shown.text, kUnavailable);
            EXPECT_EQ(shown.title, QStringLiteral("Corvanti"));
            EXPECT_EQ(shown.buttons, platform::Desktop::Buttons::Ok);
        } else {
            EXPECT_TRUE(desktop().messages.empty());
        }
        // The About box stays open either way.
        EXPECT_TRUE(about->isVisible());
        // The same About instance stays registered after the click.
        EXPECT_EQ(platform::Forms::find(windows::frmAbout), about);
    }
}

TEST_F(StartSysInfoTest, TheRegistryOfThisComputerLeadsToAnInstalledProgram) {
    const QString bin = QDir(workDir()).filePath(QStringLiteral("bin"));
    ASSERT_TRUE(QDir().mkpath(bin));

    // No system-information program installed: the box says so.
    platform::setRegistry(Registry::forThisComputer({bin}));
    clickSysInfo(openAbout());
    EXPECT_TRUE(desktop().startedPrograms.empty());
    ASSERT_EQ(desktop().messages.size(), 1U);
    EXPECT_EQ(desktop().messages[0].text, kUnavailable);

    // One installed: the button starts it, directly and without arguments.
    const QString installed = makeFile(QStringLiteral("bin/kinfocenter"));
    ASSERT_TRUE(QFile::setPermissions(installed, QFile::ReadOwner | QFile::ExeOwner));
    // Rebuilt after the executable file exists, so the new registry can find it.
    platform::setRegistry(Registry::forThisComputer({bin}));
    clickSysInfo(openAbout());
    ASSERT_EQ(desktop().startedPrograms.size(), 1U);
    EXPECT_EQ(desktop().startedPrograms[0].first, installed);
    EXPECT_TRUE(desktop().startedPrograms[0].second.isEmpty());
    // Still one message: the earlier one remains because the recorders are not cleared, and this
    // click adds none.
    EXPECT_EQ(desktop().messages.size(), 1U);
}

} // namespace
