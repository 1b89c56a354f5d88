#pragma once

#include "SilentDesktop.h"

#include "platform/Desktop.h"
#include "platform/Forms.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace bench {

// The main of a benchmark program whose windows meet the desktop: offscreen unless told
// otherwise, over a silent desktop (`desktop` points to it for the run), and every window
// left loaded unloaded before the application goes.
inline int runWithSilentDesktop(int argc, char** argv, SilentDesktop*& desktop) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    auto silent = std::make_unique<SilentDesktop>();
    desktop = silent.get();
    platform::setDesktop(std::move(silent));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    platform::Forms::discardAll();
    return 0;
}

} // namespace bench
