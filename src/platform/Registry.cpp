/*
 * An in-memory key store is addressed the way Windows registry calls are. keys_ maps lower-case
 * full paths to nodes, each holding a writable flag and values under lower-case names. handles_
 * maps the numbers openKey hands out to the opened path and the access asked for. Full paths are
 * built from either the local-machine root name or an open handle's path, plus the normalised
 * relative path, so the filling methods and openKey agree on keys. Filling creates any missing
 * parents. Reading goes openKey, queryValue, closeKey. One process-wide instance is built on the
 * first call to registry() and can be swapped with setRegistry.
 */
#include "platform/Registry.h"

#include <QStandardPaths>

#include <cstring>

namespace platform {
namespace {

// The root's name is already lower case, so it matches normalised paths.
const QByteArray kLocalMachineName = QByteArrayLiteral("hkey_local_machine");

// Windows compares key and value names without regard to case, and ignores separators
// at either end of a path.
QByteArray normalised(const QByteArray& name) {
    // Example: "\Software\Foo\" becomes "software\foo"; repeated separators inside the path are
    // kept.
    QByteArray result = name.toLower();
    while (result.startsWith('\\'))
        result.remove(0, 1);
    while (result.endsWith('\\'))
        result.chop(1);
    return result;
}

} // namespace

QByteArray Registry::fullPath(Key root, const QByteArray& path) const {
    QByteArray base;
    if (root == kLocalMachine) {
        base = kLocalMachineName;
    } else {
        // Any key other than the root must be an open handle; an unknown one yields an empty path,
        // which openKey reports as InvalidHandle.
        const auto handle = handles_.find(root);
        if (handle == handles_.end())
            return {};
        base = handle->second.path;
    }
    const QByteArray relative = normalised(path);
    // Example: kLocalMachine with "Software\X" gives "hkey_local_machine\software\x"; an empty
    // path names the root itself.
    return relative.isEmpty() ? base : base + '\\' + relative;
}

Registry::KeyNode& Registry::node(Key root, const QByteArray& path) {
    const QByteArray full = fullPath(root, path);
    // Parents exist whenever a child does, as in a real registry.
    qsizetype separator = full.indexOf('\\');
    // For "a\b\c" this adds "a" and "a\b" when missing, and try_emplace leaves existing nodes
    // untouched; the loop ends when indexOf returns -1.
    while (separator > 0) {
        keys_.try_emplace(full.left(separator));
        separator = full.indexOf('\\', separator + 1);
    }
    return keys_[full];
}

Registry::Status Registry::openKey(Key root, const QByteArray& path, std::uint32_t /*options*/,
                                   std::uint32_t access, Key* opened) {
    *opened = 0;
    const QByteArray full = fullPath(root, path);
    if (full.isEmpty())
        return Status::InvalidHandle;
    const auto key = keys_.find(full);
    if (key == keys_.end())
        return Status::NotFound;
    // Read rights on a read-only key pass; any write right is refused unless the node was marked
    // writable.
    if ((access & kWriteRights) != 0 && !key->second.writable)
        return Status::AccessDenied;
    // Handles count up from 0x100 and are never reused; opening the same path twice gives two
    // handles.
    const Key handle = nextHandle_++;
    handles_[handle] = Handle{full, access};
    *opened = handle;
    return Status::Success;
}

Registry::Status Registry::queryValue(Key key, const QByteArray& name, std::uint32_t* type,
                                      char* data, std::uint32_t* size) const {
    const auto handle = handles_.find(key);
    if (handle == handles_.end())
        return Status::InvalidHandle;
    if ((handle->second.access & kQueryValue) == 0)
        return Status::AccessDenied;
    const auto node = keys_.find(handle->second.path);
    if (node == keys_.end())
        return Status::NotFound;
    const auto value = node->second.values.find(name.toLower());
    if (value == node->second.values.end())
        return Status::NotFound;

    if (type != nullptr)
        *type = value->second.type;
    const auto needed = static_cast<std::uint32_t>(value->second.data.size());
    // Without a size pointer, only a query for the type alone (no buffer) succeeds.
    if (size == nullptr)
        return data == nullptr ? Status::Success : Status::InvalidParameter;
    const std::uint32_t room = *size;
    *size = needed;
    if (data == nullptr)
        return Status::Success;
    if (needed > room)
        return Status::MoreData;
    if (needed > 0)
        std::memcpy(data, value->second.data.constData(), needed);
    return Status::Success;
}

Registry::Status Registry::closeKey(Key key) {
    // erase reports how many entries it removed; a key that is unknown or already closed gives
    // InvalidHandle.
    return handles_.erase(key) == 1 ? Status::Success : Status::InvalidHandle;
}

void Registry::createKey(Key root, const QByteArray& path) {
    node(root, path);
}

void Registry::setWritable(Key root, const QByteArray& path, bool writable) {
    // node creates the key and its parents when missing.
    node(root, path).writable = writable;
}

void Registry::setValue(Key root, const QByteArray& path, const QByteArray& name,
                        std::uint32_t type, const QByteArray& data) {
    node(root, path).values[name.toLower()] = Value{type, data};
}

void Registry::setString(Key root, const QByteArray& path, const QByteArray& name,
                         const QString& text) {
    QByteArray data = text.toLocal8Bit();
    // With the trailing NUL, "ab" is stored as 3 bytes, and queryValue reports a size of 3.
    data.append('\0');
    setValue(root, path, name, kString, data);
}

const QStringList& Registry::systemInformationPrograms() {
    static const QStringList programs = {
        QStringLiteral("hardinfo2"),   QStringLiteral("hardinfo"),
        QStringLiteral("kinfocenter"), QStringLiteral("cpu-x"),
        QStringLiteral("lshw-gtk"),    QStringLiteral("mate-system-monitor"),
        QStringLiteral("xfce4-about"),
    };
    return programs;
}

std::unique_ptr<Registry> Registry::forThisComputer(const QStringList& searchPaths) {
    auto store = std::make_unique<Registry>();
    // There is no MSINFO32.EXE on Linux, so only the PATH entry can be useful; it is
    // written only when it names a program that is really there.
    for (const QString& program : systemInformationPrograms()) {
        // Qt searches the system PATH when searchPaths is empty.
        const QString found = QStandardPaths::findExecutable(program, searchPaths);
        if (!found.isEmpty()) {
            store->setString(kLocalMachine, registry_names::kMsinfoKey,
                             registry_names::kMsinfoPathValue, found);
            // The first program found in list order wins; when none is found, the store stays
            // empty.
            break;
        }
    }
    return store;
}

namespace {

std::unique_ptr<Registry>& currentRegistry() {
    // Built on first use, so the search for a program runs only when the registry is first needed.
    static std::unique_ptr<Registry> instance = Registry::forThisComputer();
    return instance;
}

} // namespace

Registry& registry() {
    return *currentRegistry();
}

std::unique_ptr<Registry> setRegistry(std::unique_ptr<Registry> replacement) {
    // The previous store is moved out before the replacement is installed, so the caller receives
    // ownership of it.
    std::unique_ptr<Registry> previous = std::move(currentRegistry());
    currentRegistry() = std::move(replacement);
    return previous;
}

} // namespace platform
