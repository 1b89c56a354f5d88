#include "platform/QtDesktop.h"

#include <QApplication>
#include <QDesktopServices>
#include <QImage>
#include <QInputDialog>
#include <QMessageBox>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>

namespace platform {
namespace {

QMessageBox::StandardButton toStandard(Desktop::Button button) {
    switch (button) {
    case Desktop::Button::Ok:
        return QMessageBox::Ok;
    case Desktop::Button::Cancel:
        return QMessageBox::Cancel;
    case Desktop::Button::Yes:
        return QMessageBox::Yes;
    case Desktop::Button::No:
        return QMessageBox::No;
    }
    return QMessageBox::Ok;
}

QMessageBox::StandardButtons toStandard(Desktop::Buttons buttons) {
    switch (buttons) {
    case Desktop::Buttons::Ok:
        return QMessageBox::Ok;
    case Desktop::Buttons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case Desktop::Buttons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon toStandard(Desktop::Icon icon) {
    switch (icon) {
    case Desktop::Icon::None:
        return QMessageBox::NoIcon;
    case Desktop::Icon::Information:
        return QMessageBox::Information;
    case Desktop::Icon::Warning:
        return QMessageBox::Warning;
    case Desktop::Icon::Critical:
        return QMessageBox::Critical;
    case Desktop::Icon::Question:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

Desktop::Button fromStandard(int button) {
    switch (button) {
    case QMessageBox::Cancel:
        return Desktop::Button::Cancel;
    case QMessageBox::Yes:
        return Desktop::Button::Yes;
    case QMessageBox::No:
        return Desktop::Button::No;
    default:
        return Desktop::Button::Ok;
    }
}

} // namespace

Desktop::Button QtDesktop::messageBox(QWidget* parent, const Message& message) {
    QMessageBox box(toStandard(message.icon), message.title, message.text,
                    toStandard(message.buttons), parent);
    // Messages quote names from the bank and the file system; they are shown as written.
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(toStandard(message.defaultButton));
    return fromStandard(box.exec());
}

std::optional<QString> QtDesktop::inputBox(QWidget* parent, const QString& prompt,
                                           const QString& title, const QString& defaultText) {
    bool accepted = false;
    const QString text =
        QInputDialog::getText(parent, title, prompt, QLineEdit::Normal, defaultText, &accepted);
    if (!accepted)
        return std::nullopt;
    return text;
}

bool QtDesktop::printImage(const QImage& image) {
    if (image.isNull())
        return false;
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return false;
    QPrinter printer(info, QPrinter::HighResolution);
    if (!printer.isValid())
        return false;
    printer.setDocName(applicationTitle());
    // A window is mostly wider than tall; it fills a landscape page better.
    printer.setPageOrientation(image.width() > image.height() ? QPageLayout::Landscape
                                                              : QPageLayout::Portrait);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // Fit the window's image into the printable area, keeping its proportions.
    const QRect page = painter.viewport();
    QSize size = image.size();
    size.scale(page.size(), Qt::KeepAspectRatio);
    painter.setViewport(page.x(), page.y(), size.width(), size.height());
    painter.setWindow(image.rect());
    painter.drawImage(image.rect(), image);
    // The job is handed to the print system when the painter ends.
    return painter.end() && printer.printerState() != QPrinter::Error;
}

bool QtDesktop::openUrl(const QUrl& url) {
    return QDesktopServices::openUrl(url);
}

bool QtDesktop::startProgram(const QString& program, const QStringList& arguments) {
    return QProcess::startDetached(program, arguments);
}

void QtDesktop::quit() {
    QApplication::exit(0);
}

} // namespace platform
