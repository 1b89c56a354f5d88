#pragma once

#include "SilentDesktop.h"

#include "platform/Desktop.h"
#include "platform/Forms.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

namespace bench {

// The main of a benchmark program: offscreen unless told otherwise, `prepare` run once
// the application exists, and every window left loaded unloaded before it goes.
inline int runOffscreen(int argc, char** argv, const std::function<void()>& prepare = {}) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (prepare)
        prepare();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    platform::Forms::discardAll();
    return 0;
}

// The same for a program whose windows meet the desktop: over a silent desktop, which
// `desktop` points to for the run.
inline int runWithSilentDesktop(int argc, char** argv, SilentDesktop*& desktop) {
    return runOffscreen(argc, argv, [&desktop] {
        auto silent = std::make_unique<SilentDesktop>();
        desktop = silent.get();
        platform::setDesktop(std::move(silent));
    });
}

} // namespace bench
