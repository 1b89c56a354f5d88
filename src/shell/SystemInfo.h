#pragma once

#include "platform/Registry.h"

#include <QString>

#include <optional>

namespace shell {

// Reads the string value `SubKeyRef` of key `KeyName` under `KeyRoot` into `KeyVal`
// through a 1024-byte buffer. Returns false, with `KeyVal` empty, when the key or the
// value is missing, cannot be read, or does not fit the buffer. A value that is not a
// string reads as empty text but still counts as read.
bool GetKeyValue(platform::Registry::Key KeyRoot, const QString& KeyName, const QString& SubKeyRef,
                 QString& KeyVal);

// The system-information program the About box starts: the program the MSINFO key
// names, else MSINFO32.EXE in the shared tools folder when that file exists; nothing
// when neither entry leads to one.
std::optional<QString> systemInformationProgram();

} // namespace shell
