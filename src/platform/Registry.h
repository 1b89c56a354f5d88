#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>
#include <memory>

namespace platform {

// Our stand-in for the part of the Windows registry the About box reads. Linux has no
// registry, so this is a small in-memory store of keys and typed values, reached the
// way the Windows calls reach theirs: open a key for some access rights, query a value
// into a caller's buffer of a given size, close the key. Names are 8-bit text and, as
// on Windows, compared without regard to case.
class Registry {
public:
    using Key = std::uint32_t;

    static constexpr Key kLocalMachine = 0x80000002U;

    enum class Status {
        Success,
        NotFound,
        AccessDenied,
        InvalidHandle,
        InvalidParameter,
        MoreData
    };

    // Value types; the program reads only strings.
    static constexpr std::uint32_t kString = 1;
    static constexpr std::uint32_t kBinary = 3;
    static constexpr std::uint32_t kNumber = 4;

    // Access rights asked for when opening a key.
    static constexpr std::uint32_t kQueryValue = 0x0001;
    static constexpr std::uint32_t kSetValue = 0x0002;
    static constexpr std::uint32_t kCreateSubKey = 0x0004;
    static constexpr std::uint32_t kEnumerateSubKeys = 0x0008;
    static constexpr std::uint32_t kNotify = 0x0010;
    static constexpr std::uint32_t kCreateLink = 0x0020;
    static constexpr std::uint32_t kReadControl = 0x20000;
    static constexpr std::uint32_t kRead = kReadControl | kQueryValue | kEnumerateSubKeys | kNotify;
    static constexpr std::uint32_t kWriteRights = kSetValue | kCreateSubKey | kCreateLink;

    Registry() = default;

    // --- Reading, shaped like the Windows calls ---

    // Opens `path` below `root` (a root or an open key). A key the user may only read
    // refuses any of the write rights.
    Status openKey(Key root, const QByteArray& path, std::uint32_t options, std::uint32_t access,
                   Key* opened);
    // Copies the value's bytes into `data` when they fit in `*size` bytes. `*size` receives
    // the value's size in bytes either way; `type` its type. A value that does not fit
    // answers MoreData and leaves the buffer alone.
    Status queryValue(Key key, const QByteArray& name, std::uint32_t* type, char* data,
                      std::uint32_t* size) const;
    Status closeKey(Key key);
    int openKeyCount() const { return static_cast<int>(handles_.size()); }

    // --- Filling the store ---

    // Creates the key and its parents; new keys are read-only for the user, as the
    // machine's keys are for an ordinary account.
    void createKey(Key root, const QByteArray& path);
    void setWritable(Key root, const QByteArray& path, bool writable);
    // Stores bytes exactly as given.
    void setValue(Key root, const QByteArray& path, const QByteArray& name, std::uint32_t type,
                  const QByteArray& data);
    // Stores a string the way Windows does: its 8-bit text followed by a NUL.
    void setString(Key root, const QByteArray& path, const QByteArray& name, const QString& text);

    // The store for this computer: where one of the usual desktop system-information
    // programs is installed (searched in `searchPaths`, or the PATH when empty), the
    // MSINFO key names it, so the About box can start it.
    static std::unique_ptr<Registry> forThisComputer(const QStringList& searchPaths = {});
    // Programs that show a summary of the computer's hardware and system, best first.
    static const QStringList& systemInformationPrograms();

private:
    struct Value {
        std::uint32_t type = kString;
        QByteArray data;
    };
    struct KeyNode {
        bool writable = false;
        std::map<QByteArray, Value> values; // by lower-case name
    };
    struct Handle {
        QByteArray path;
        std::uint32_t access = 0;
    };

    // The lower-case full path of a root or open key joined with `path`, or empty when
    // `root` is neither.
    QByteArray fullPath(Key root, const QByteArray& path) const;
    KeyNode& node(Key root, const QByteArray& path);

    std::map<QByteArray, KeyNode> keys_; // by lower-case full path
    std::map<Key, Handle> handles_;      // open keys
    Key nextHandle_ = 0x100;
};

// The registry the program reads; built for this computer on first use.
Registry& registry();
// Replaces the registry (tests install their own); returns the previous one.
std::unique_ptr<Registry> setRegistry(std::unique_ptr<Registry> replacement);

// Key and value names of the system-information program's entries.
namespace registry_names {
inline constexpr char kMsinfoKey[] = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
inline constexpr char kMsinfoPathValue[] = "PATH";
inline constexpr char kToolsLocationKey[] = "SOFTWARE\\Microsoft\\Shared Tools Location";
inline constexpr char kToolsLocationValue[] = "MSINFO";
} // namespace registry_names

} // namespace platform
