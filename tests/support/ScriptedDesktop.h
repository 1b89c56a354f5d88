#pragma once

#include "platform/Desktop.h"

#include <QImage>

#include <deque>
#include <utility>
#include <vector>

namespace testing_support {

// A desktop that never shows anything: message and input boxes take queued answers
// (a box without a queued answer is answered with its default), and every outside
// effect is recorded for the test to inspect.
class ScriptedDesktop final : public platform::Desktop {
public:
    struct InputCall {
        QString prompt;
        QString title;
        QString defaultText;
    };

    Button messageBox(QWidget* parent, const Message& message) override;
    std::optional<QString> inputBox(QWidget* parent, const QString& prompt, const QString& title,
                                    const QString& defaultText) override;
    PrintResult printImage(const QImage& image) override;
    bool openUrl(const QUrl& url) override;
    bool startProgram(const QString& program, const QStringList& arguments) override;
    void quit() override { ++quitCalls; }

    std::deque<Button> messageAnswers;
    // An empty optional answers Cancel; a text answers OK with that text.
    std::deque<std::optional<QString>> inputAnswers;
    // What every print comes to; an image is recorded in `printed` only when it printed.
    PrintResult printAnswer;
    bool startSucceeds = true;

    std::vector<Message> messages;
    std::vector<InputCall> inputs;
    std::vector<QImage> printed;
    std::vector<QUrl> openedUrls;
    std::vector<std::pair<QString, QStringList>> startedPrograms;
    int quitCalls = 0;
};

} // namespace testing_support
