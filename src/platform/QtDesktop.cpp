#include "platform/QtDesktop.h"

#include "platform/ModalScope.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QInputDialog>
#include <QLibrary>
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
    case Desktop::Button::Retry:
        return QMessageBox::Retry;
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
    case Desktop::Buttons::RetryCancel:
        return QMessageBox::Retry | QMessageBox::Cancel;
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
    case QMessageBox::Retry:
        return Desktop::Button::Retry;
    default:
        return Desktop::Button::Ok;
    }
}

// The answer of a box that closed without a button being pressed: its window went
// while it was open. It counts as Escape would.
Desktop::Button unanswered(Desktop::Buttons buttons) {
    switch (buttons) {
    case Desktop::Buttons::Ok:
        return Desktop::Button::Ok;
    case Desktop::Buttons::OkCancel:
    case Desktop::Buttons::RetryCancel:
        return Desktop::Button::Cancel;
    case Desktop::Buttons::YesNo:
        return Desktop::Button::No;
    }
    return Desktop::Button::Cancel;
}

// Qt hands the finished page to CUPS and drops CUPS's answer, which libcups keeps for the
// thread that asked: reading it back is the only way to learn that the job was refused
// (say, by a queue that does not accept jobs). Nothing when CUPS took the job, or when Qt
// did not print through CUPS.
std::optional<QString> cupsRefusal() {
    using LastError = int (*)();
    using LastErrorString = const char* (*)();
    // libcups.so.2 is already loaded by Qt's CUPS support; this only finds it.
    QLibrary cups(QStringLiteral("cups"), 2);
    const auto lastError = reinterpret_cast<LastError>(cups.resolve("cupsLastError"));
    const auto lastErrorString =
        reinterpret_cast<LastErrorString>(cups.resolve("cupsLastErrorString"));
    if (lastError == nullptr || lastErrorString == nullptr)
        return std::nullopt;
    // IPP status codes below client-error-bad-request report success.
    constexpr int kFirstIppError = 0x0400;
    const int status = lastError();
    if (status < kFirstIppError)
        return std::nullopt;
    const char* text = lastErrorString();
    return text != nullptr ? QString::fromUtf8(text).trimmed()
                           : QStringLiteral("IPP status 0x%1").arg(status, 4, 16, QLatin1Char('0'));
}

int runInScope(QDialog& dialog) {
    ModalScope* scope = ModalScope::innermost();
    return scope != nullptr ? scope->exec(dialog) : dialog.exec();
}

} // namespace

Desktop::Button QtDesktop::showMessageBox(QWidget* parent, const Message& message) {
    QMessageBox box(toStandard(message.icon), message.title, message.text,
                    toStandard(message.buttons), parent);
    // Messages quote names from the bank and the file system; they are shown as written.
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(toStandard(message.defaultButton));
    runInScope(box);
    QAbstractButton* pressed = box.clickedButton();
    return pressed != nullptr ? fromStandard(box.standardButton(pressed))
                              : unanswered(message.buttons);
}

std::optional<QString> QtDesktop::showInputBox(QWidget* parent, const QString& prompt,
                                               const QString& title, const QString& defaultText) {
    // An instance rather than QInputDialog::getText, so that the box runs in its scope
    // and can be closed should its window go.
    QInputDialog box(parent);
    box.setInputMode(QInputDialog::TextInput);
    box.setWindowTitle(title);
    box.setLabelText(prompt);
    box.setTextValue(defaultText);
    if (runInScope(box) != QDialog::Accepted)
        return std::nullopt;
    return box.textValue();
}

std::optional<QString> QtDesktop::showSaveFileName(QWidget* parent, const QString& caption,
                                                   const QString& suggestedName,
                                                   const QString& filter) {
    // An instance, as for the input box, so that the dialog runs in its scope.
    QFileDialog box(parent, caption, QString(), filter);
    box.setAcceptMode(QFileDialog::AcceptSave);
    box.setFileMode(QFileDialog::AnyFile);
    box.setDefaultSuffix(QFileInfo(suggestedName).suffix());
    box.selectFile(suggestedName);
    if (runInScope(box) != QDialog::Accepted || box.selectedFiles().isEmpty())
        return std::nullopt;
    return box.selectedFiles().constFirst();
}

Desktop::PrintResult QtDesktop::printImage(const QImage& image) {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return {PrintResult::Outcome::NoDefaultPrinter, {}, {}};
    const auto refused = [&info](const QString& detail) {
        return PrintResult{PrintResult::Outcome::Refused, info.printerName(), detail};
    };
    if (image.isNull())
        return refused(QStringLiteral("there was no picture of the window to print"));
    QPrinter printer(info, QPrinter::HighResolution);
    if (!printer.isValid())
        return refused(QStringLiteral("the printer is not available"));
    printer.setDocName(applicationTitle());
    // A window is mostly wider than tall; it fills a landscape page better.
    printer.setPageOrientation(image.width() > image.height() ? QPageLayout::Landscape
                                                              : QPageLayout::Portrait);
    QPainter painter;
    if (!painter.begin(&printer))
        return refused(QStringLiteral("the print job could not be started"));
    // Fit the window's image into the printable area, keeping its proportions.
    const QRect page = painter.viewport();
    QSize size = image.size();
    size.scale(page.size(), Qt::KeepAspectRatio);
    painter.setViewport(page.x(), page.y(), size.width(), size.height());
    painter.setWindow(image.rect());
    painter.drawImage(image.rect(), image);
    // The job is handed to the print system when the painter ends.
    if (!painter.end() || printer.printerState() == QPrinter::Error)
        return refused(QString());
    if (const std::optional<QString> refusal = cupsRefusal())
        return refused(*refusal);
    return {PrintResult::Outcome::Printed, info.printerName(), {}};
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
