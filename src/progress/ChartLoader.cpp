#include "progress/ChartLoader.h"

#include "progress/ChartMaker.h"

#include <QCoreApplication>
#include <QDir>
#include <QPluginLoader>

namespace progress {
namespace {

struct Loaded {
    ChartMaker* maker = nullptr;
    QString problem;
};

Loaded load() {
    const QString path = chartPluginPath();
    // The loader is left alive, and the plugin loaded, until the program ends: the charts
    // it made live in windows that come and go.
    auto* loader = new QPluginLoader(path, QCoreApplication::instance());
    QObject* instance = loader->instance();
    if (instance == nullptr)
        return {nullptr, loader->errorString()};
    auto* maker = qobject_cast<ChartMaker*>(instance);
    if (maker == nullptr)
        return {nullptr, QStringLiteral("%1 does not draw charts for this version of Corvanti.")
                             .arg(QDir::toNativeSeparators(path))};
    return {maker, QString()};
}

} // namespace

QString chartPluginPath() {
    return QDir::cleanPath(QCoreApplication::applicationDirPath() +
                           QStringLiteral("/../lib/corvanti/libcorvanti_charts.so"));
}

ChartMaker* chartMaker(QString* problem) {
    static const Loaded loaded = load();
    if (problem != nullptr)
        *problem = loaded.problem;
    return loaded.maker;
}

} // namespace progress
