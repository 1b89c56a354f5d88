#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QFile>
#include <QString>

namespace testing_support {

// While it lives, this thread is refused writes that file permissions forbid, as an
// ordinary user is: root's power to override them is set aside (and taken up again).
class PermissionsHold {
public:
    PermissionsHold() {
        header_.version = _LINUX_CAPABILITY_VERSION_3;
        header_.pid = 0;
        if (syscall(SYS_capget, &header_, saved_) != 0)
            return;
        __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
        reduced[0].effective &= ~(1U << CAP_DAC_OVERRIDE);
        dropped_ = syscall(SYS_capset, &header_, reduced) == 0;
    }
    ~PermissionsHold() {
        if (dropped_)
            syscall(SYS_capset, &header_, saved_);
    }
    PermissionsHold(const PermissionsHold&) = delete;
    PermissionsHold& operator=(const PermissionsHold&) = delete;

private:
    __user_cap_header_struct header_{};
    __user_cap_data_struct saved_[2]{};
    bool dropped_ = false;
};

// Whether this thread can open a file for writing right now (as opposed to what its
// permissions say: a process with root's powers writes read-only files).
inline bool canOpenForWriting(const QString& path) {
    QFile probe(path);
    return probe.open(QIODevice::ReadWrite);
}

} // namespace testing_support
