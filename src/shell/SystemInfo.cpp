#include "shell/SystemInfo.h"

#include <QFileInfo>

#include <array>

namespace shell {
namespace {

using platform::Registry;

constexpr std::uint32_t kBufferSize = 1024;

} // namespace

bool GetKeyValue(Registry::Key KeyRoot, const QString& KeyName, const QString& SubKeyRef,
                 QString& KeyVal) {
    Registry& store = platform::registry();
    Registry::Key key = 0;
    // Read rights only: the value is never written, and the machine's keys refuse write
    // rights to an ordinary user, which would make a present value look missing.
    if (store.openKey(KeyRoot, KeyName.toLocal8Bit(), 0, Registry::kRead, &key) ==
        Registry::Status::Success) {
        std::array<char, kBufferSize> buffer{};
        std::uint32_t size = kBufferSize;
        std::uint32_t type = 0;
        if (store.queryValue(key, SubKeyRef.toLocal8Bit(), &type, buffer.data(), &size) ==
            Registry::Status::Success) {
            // A string comes with its terminating NUL; drop exactly that one.
            std::uint32_t kept = size;
            if (size > 0 && buffer[size - 1] == '\0')
                kept = size - 1;
            KeyVal = type == Registry::kString
                         ? QString::fromLocal8Bit(buffer.data(), static_cast<qsizetype>(kept))
                         : QString();
            store.closeKey(key);
            return true;
        }
    }
    KeyVal.clear();
    store.closeKey(key);
    return false;
}

std::optional<QString> systemInformationProgram() {
    namespace names = platform::registry_names;
    QString path;
    if (GetKeyValue(Registry::kLocalMachine, QString::fromLatin1(names::kMsinfoKey),
                    QString::fromLatin1(names::kMsinfoPathValue), path))
        return path;
    QString folder;
    if (GetKeyValue(Registry::kLocalMachine, QString::fromLatin1(names::kToolsLocationKey),
                    QString::fromLatin1(names::kToolsLocationValue), folder)) {
        // Joined with our file system's separator, where Windows would use a backslash.
        const QString file = folder + QLatin1String("/MSINFO32.EXE");
        if (QFileInfo(file).isFile())
            return file;
    }
    return std::nullopt;
}

} // namespace shell
