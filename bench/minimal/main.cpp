// The yardstick for start-up time and memory: the least a Qt 6 Widgets program can be
// with one maximised window and a menu bar. With CORVANTI_QUIT_WHEN_SHOWN=1 it quits as
// soon as the window is first exposed, as tessaryn does, so both are timed alike.
#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QTimer>

namespace {

class QuitWhenExposed final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!fired_ && event->type() == QEvent::Expose && watched->isWindowType()) {
            fired_ = true;
            // Queued, so that the window is painted before the end, as in tessaryn.
            QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool fired_ = false;
};

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QuitWhenExposed probe;
    if (qEnvironmentVariable("CORVANTI_QUIT_WHEN_SHOWN") == QLatin1String("1"))
        app.installEventFilter(&probe);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Minimal"));
    window.menuBar()->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("E&xit"));
    window.showMaximized();
    return QApplication::exec();
}
