/*
 * These tests check an in-memory Registry store that copies the registry's calls. Keys are created
 * under a root, opened with an access mask into numbered handles, queried into the caller's buffer
 * and closed, and the store counts how many handles are still open. The last two tests build the
 * store from folders with forThisComputer and read back which runnable program it recorded as the
 * PATH value.
 */
#include "platform/Registry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>

using platform::Registry;
using Status = Registry::Status;

namespace {

constexpr Registry::Key kMachine = Registry::kLocalMachine;
const QByteArray kMsinfo = QByteArrayLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO");

TEST(RegistryTest, TheOldAccessMaskIsReadPlusThreeWriteRights) {
    // The About box used to open its keys with 0x2003F; the store must refuse exactly the
    // write part of it on a key the user may only read.
    EXPECT_EQ(Registry::kRead, 0x20019U);
    // Pinning the combined mask makes a change to any one right's bit show up here.
    EXPECT_EQ(Registry::kRead | Registry::kSetValue | Registry::kCreateSubKey |
                  Registry::kCreateLink,
              0x2003FU);
}

// Keys start read-only; setWritable lets this one take write rights too. So the wider mask is
// refused on the first key and granted on this one.
TEST(RegistryTest, OpeningChecksPresenceAndWriteRights) {
    Registry store;
    store.createKey(kMachine, kMsinfo);
    store.createKey(kMachine, "SOFTWARE\\Open");
    store.setWritable(kMachine, "SOFTWARE\\Open", true);

    struct Case {
        const char* path;
        std::uint32_t access;
        Status expected;
    };
    const std::array<Case, 6> cases = {{
        {"SOFTWARE\\Nothing", Registry::kRead, Status::NotFound},
        {"SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", Registry::kRead, Status::Success},
        {"SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", 0x2003F, Status::AccessDenied},
        {"SOFTWARE\\Open", 0x2003F, Status::Success},
        // Names ignore case and separators at the ends; parents exist with their children.
        {"\\software\\MICROSOFT\\shared tools\\msinfo\\", Registry::kRead, Status::Success},
        {"Software\\Microsoft", Registry::kRead, Status::Success},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Set to a non-zero value first, so a failed open is seen to write 0 and not just leave
        // the old value.
        Registry::Key key = 99;
        EXPECT_EQ(store.openKey(kMachine, c.path, 0, c.access, &key), c.expected);
        if (c.expected == Status::Success) {
            EXPECT_NE(key, 0U);
            EXPECT_EQ(store.closeKey(key), Status::Success);
        } else {
            EXPECT_EQ(key, 0U);
        }
    }
    // Every successful open above was closed, so the count is back at zero.
    EXPECT_EQ(store.openKeyCount(), 0);
}

TEST(RegistryTest, QueryCopiesTheBytesWhenTheyFit) {
    Registry store;
    store.setString(kMachine, kMsinfo, "PATH", QStringLiteral("/usr/bin/tool"));
    Registry::Key key = 0;
    ASSERT_EQ(store.openKey(kMachine, kMsinfo, 0, Registry::kRead, &key), Status::Success);

    std::array<char, 32> buffer{};
    buffer.fill('#');
    std::uint32_t type = 0;
    // The size goes in as the buffer's room and comes back as the bytes the value has.
    std::uint32_t size = buffer.size();
    // Asked for as "path" although it was stored as "PATH": value names ignore case as well.
    ASSERT_EQ(store.queryValue(key, "path", &type, buffer.data(), &size), Status::Success);
    EXPECT_EQ(type, Registry::kString);
    // Stored the Windows way: the text and its NUL.
    EXPECT_EQ(size, 14U);
    EXPECT_EQ(QByteArray(buffer.data(), 14), QByteArray("/usr/bin/tool\0", 14));
    // The byte just past the copied ones keeps its fill, so the copy did not overrun.
    EXPECT_EQ(buffer[14], '#');

    // Too small a buffer: the size needed comes back and the buffer is not touched.
    buffer.fill('#');
    // One byte short of the 14 needed.
    size = 13;
    EXPECT_EQ(store.queryValue(key, "PATH", &type, buffer.data(), &size), Status::MoreData);
    EXPECT_EQ(size, 14U);
    EXPECT_EQ(buffer[0], '#');

    size = buffer.size();
    EXPECT_EQ(store.queryValue(key, "Missing", &type, buffer.data(), &size), Status::NotFound);
    EXPECT_EQ(store.closeKey(key), Status::Success);
}

TEST(RegistryTest, HandlesAreOnlyGoodWhileOpenAndForTheirRights) {
    Registry store;
    store.setValue(kMachine, kMsinfo, "PATH", Registry::kBinary, QByteArray("\x01\x02", 2));
    Registry::Key key = 0;
    // The value exists, but a handle opened only with the notify right has no right to query it.
    ASSERT_EQ(store.openKey(kMachine, kMsinfo, 0, Registry::kNotify, &key), Status::Success);
    std::array<char, 8> buffer{};
    std::uint32_t type = 0;
    std::uint32_t size = buffer.size();
    EXPECT_EQ(store.queryValue(key, "PATH", &type, buffer.data(), &size), Status::AccessDenied);
    EXPECT_EQ(store.openKeyCount(), 1);
    EXPECT_EQ(store.closeKey(key), Status::Success);
    // Once closed, the handle is gone: a second close and any query fail.
    EXPECT_EQ(store.closeKey(key), Status::InvalidHandle);
    EXPECT_EQ(store.queryValue(key, "PATH", &type, buffer.data(), &size), Status::InvalidHandle);
    // Zero is never handed out by a successful open, so it is never a valid handle.
    EXPECT_EQ(store.closeKey(0), Status::InvalidHandle);
    EXPECT_EQ(store.openKeyCount(), 0);
}

// A folder holding fake programs, some runnable and some not.
class SeedTest : public ::testing::Test {
protected:
    // Each file is a small script readable and writable by its owner. Only a runnable file gets
    // the owner's execute bit.
    void addFile(const QString& name, bool runnable) {
        QFile file(QDir(dir.path()).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n");
        file.close();
        QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner;
        if (runnable)
            permissions |= QFile::ExeOwner;
        ASSERT_TRUE(file.setPermissions(permissions));
    }

    // Each failing step returns its own marker, so a mismatch shows where reading stopped. The
    // last byte (the NUL) is dropped, so a 14-byte value gives 13 characters.
    static QString pathValue(Registry& store) {
        Registry::Key key = 0;
        if (store.openKey(kMachine, kMsinfo, 0, Registry::kRead, &key) != Status::Success)
            return QStringLiteral("<no key>");
        std::array<char, 1024> buffer{};
        std::uint32_t type = 0;
        std::uint32_t size = buffer.size();
        const Status status = store.queryValue(key, "PATH", &type, buffer.data(), &size);
        store.closeKey(key);
        if (status != Status::Success || type != Registry::kString || size == 0)
            return QStringLiteral("<no value>");
        return QString::fromLocal8Bit(buffer.data(), size - 1);
    }

    QTemporaryDir dir;
};

// The list's order is the order of preference. The first program is present but cannot be run, so
// it is passed over. The third is written before the second to show that list order, not file
// order, picks the second. The value is that file's full path in the folder.
TEST_F(SeedTest, PathNamesTheFirstInstalledSystemInformationProgram) {
    ASSERT_TRUE(dir.isValid());
    const QStringList& programs = Registry::systemInformationPrograms();
    ASSERT_GE(programs.size(), 3);
    // The preferred program is there but cannot be run; the next two are runnable.
    addFile(programs[0], false);
    addFile(programs[2], true);
    addFile(programs[1], true);
    const auto store = Registry::forThisComputer({dir.path()});
    EXPECT_EQ(pathValue(*store), QDir(dir.path()).filePath(programs[1]));
}

TEST_F(SeedTest, NoInstalledProgramLeavesTheEntryOut) {
    ASSERT_TRUE(dir.isValid());
    // With only this file in the folder, the store should create no key at all, not a key without
    // a value.
    addFile(QStringLiteral("MSINFO32.EXE"), true);
    const auto store = Registry::forThisComputer({dir.path()});
    EXPECT_EQ(pathValue(*store), QStringLiteral("<no key>"));
}

} // namespace
