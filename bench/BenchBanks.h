#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QString>
#include <QTemporaryDir>

#include <map>
#include <memory>

namespace bench {

// Enters a bank made by `make` (given the folder to make it in) as the working folder. A
// bank is made once per size and kept for the run: each call site (each `make`) keeps its
// own banks.
template <class Make> void enterBank(int size, Make make) {
    static std::map<int, std::unique_ptr<QTemporaryDir>> dirs;
    std::unique_ptr<QTemporaryDir>& dir = dirs[size];
    if (!dir) {
        dir = std::make_unique<QTemporaryDir>();
        make(dir->path());
    }
    QDir::setCurrent(dir->path());
}

// Everything the windows posted (deletes, layout and paint requests) is handled outside
// the timing, as the event loop would between two user actions.
inline void settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

} // namespace bench
