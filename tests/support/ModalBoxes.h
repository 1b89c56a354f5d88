#pragma once

// Acting while a real modal box is open (see GuiTest::useRealDesktop): the work runs from
// inside the box's own event loop, as a clock tick of the program would.

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <utility>

namespace testing_support {

// Does `work` once, with the box in front, as soon as a modal box is on screen. A box
// still open `patienceMs` after that is closed, so that a test whose box never goes fails
// instead of waiting for ever.
class InsideNextBox {
public:
    explicit InsideNextBox(std::function<void(QWidget* box)> work, int patienceMs = 10000)
        : work_(std::move(work)), patienceMs_(patienceMs) {
        poll_.setInterval(5);
        QObject::connect(&poll_, &QTimer::timeout, [this] { look(); });
        poll_.start();
    }

    bool ran() const { return ran_; }

    // The text of the box the work ran under; empty unless it was a message box.
    const QString& boxText() const { return boxText_; }

private:
    void look() {
        QWidget* box = QApplication::activeModalWidget();
        if (box == nullptr)
            return;
        if (!ran_) {
            ran_ = true;
            if (const auto* message = qobject_cast<QMessageBox*>(box))
                boxText_ = message->text();
            sinceWork_.start();
            work_(box);
            return;
        }
        if (sinceWork_.hasExpired(patienceMs_)) {
            if (auto* dialog = qobject_cast<QDialog*>(box))
                dialog->reject();
        }
    }

    std::function<void(QWidget*)> work_;
    int patienceMs_;
    QTimer poll_;
    QElapsedTimer sinceWork_;
    QString boxText_;
    bool ran_ = false;
};

// True while any message or input box is still on screen.
inline bool anyBoxShown() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<QDialog*>(widget) != nullptr && widget->isVisible())
            return true;
    }
    return QApplication::activeModalWidget() != nullptr;
}

} // namespace testing_support
