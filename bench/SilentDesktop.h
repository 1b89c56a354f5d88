#pragma once

#include "platform/Desktop.h"

#include <QString>

#include <optional>

namespace bench {

// The desktop of a benchmark run: nothing is shown, printed, opened or started. It
// counts the message boxes, which a run must not meet, keeps the last one's text for the
// report, and answers every save dialog with savePath (none when empty).
class SilentDesktop final : public platform::Desktop {
public:
    PrintResult printImage(const QImage&) override {
        return {PrintResult::Outcome::NoDefaultPrinter, {}, {}};
    }
    bool openUrl(const QUrl&) override { return false; }
    bool startProgram(const QString&, const QStringList&) override { return false; }
    void quit() override {}

    int messages = 0;
    QString lastMessage;
    QString savePath;

protected:
    Button showMessageBox(QWidget*, const Message& message) override {
        ++messages;
        lastMessage = message.text;
        return message.defaultButton;
    }
    std::optional<QString> showInputBox(QWidget*, const QString&, const QString&,
                                        const QString&) override {
        return std::nullopt;
    }
    std::optional<QString> showSaveFileName(QWidget*, const QString&, const QString&,
                                            const QString&) override {
        if (savePath.isEmpty())
            return std::nullopt;
        return savePath;
    }
};

} // namespace bench
