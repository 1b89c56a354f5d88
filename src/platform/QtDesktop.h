#pragma once

#include "platform/Desktop.h"

namespace platform {

// The real desktop: Qt's message and input boxes, the default printer, the user's
// browser and QProcess.
class QtDesktop final : public Desktop {
public:
    Button messageBox(QWidget* parent, const Message& message) override;
    std::optional<QString> inputBox(QWidget* parent, const QString& prompt, const QString& title,
                                    const QString& defaultText) override;
    PrintResult printImage(const QImage& image) override;
    bool openUrl(const QUrl& url) override;
    bool startProgram(const QString& program, const QStringList& arguments) override;
    void quit() override;
};

} // namespace platform
