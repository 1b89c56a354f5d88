#pragma once

#include <QString>

#include <cstring>

namespace platform {

// The name of one of the program's windows, as the window-life API (Forms) takes it.
// The program lists its windows once, as constants of this type, so that a mistyped
// window is a compile error rather than a silent null at run time. The name is also the
// window's object name, by which tests find it.
class FormId {
public:
    constexpr explicit FormId(const char* name) : name_(name) {}

    QString name() const { return QString::fromLatin1(name_); }
    const char* latin1() const { return name_; }

    friend bool operator==(FormId a, FormId b) { return std::strcmp(a.name_, b.name_) == 0; }
    friend bool operator!=(FormId a, FormId b) { return !(a == b); }
    friend bool operator<(FormId a, FormId b) { return std::strcmp(a.name_, b.name_) < 0; }

private:
    const char* name_;
};

} // namespace platform
