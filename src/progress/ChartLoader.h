#pragma once

#include <QString>

namespace progress {

class ChartMaker;

// The file the charts plugin is loaded from: ../lib/corvanti/ beside the program's folder,
// which holds in the build tree (src/, tests/ and bench/ beside lib/) as in the installed
// one (bin/ beside lib/).
QString chartPluginPath();

// The charts, loaded from their plugin the first time they are asked for and kept for the
// rest of the run. nullptr when the plugin cannot be loaded; `problem` then says why.
ChartMaker* chartMaker(QString* problem = nullptr);

} // namespace progress
