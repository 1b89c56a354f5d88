#include "results/PrintWindow.h"

#include "platform/Desktop.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>

namespace results {

void printWindowImage(QWidget& window) {
    // A failed print is not the candidate's concern: the command simply ends.
    static_cast<void>(platform::desktop().printImage(window.grab().toImage()));
}

} // namespace results
