#pragma once

#include "platform/Desktop.h"

namespace platform {

// The real desktop: Qt's message, input and file boxes, the default printer, the user's
// browser and QProcess.
class QtDesktop final : public Desktop {
public:
    PrintResult printImage(const QImage& image) override;
    bool openUrl(const QUrl& url) override;
    bool startProgram(const QString& program, const QStringList& arguments) override;
    void quit() override;

protected:
    Button showMessageBox(QWidget* parent, const Message& message) override;
    std::optional<QString> showInputBox(QWidget* parent, const QString& prompt,
                                        const QString& title, const QString& defaultText) override;
    std::optional<QString> showSaveFileName(QWidget* parent, const QString& caption,
                                            const QString& suggestedName,
                                            const QString& filter) override;
};

} // namespace platform
