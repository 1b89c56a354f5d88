#pragma once

#include "platform/Desktop.h"

#include <QImage>

#include <deque>
#include <functional>
#include <utility>
#include <vector>

namespace testing_support {

// A desktop that never shows anything: message, input and save boxes take queued answers
// (a box without a queued answer is answered with its default), and every outside
// effect is recorded for the test to inspect.
class ScriptedDesktop final : public platform::Desktop {
public:
    struct InputCall {
        QString prompt;
        QString title;
        QString defaultText;
    };

    PrintResult printImage(const QImage& image) override;
    bool openUrl(const QUrl& url) override;
    bool startProgram(const QString& program, const QStringList& arguments) override;
    void quit() override { ++quitCalls; }

    std::deque<Button> messageAnswers;
    // Runs while each message box is "open", before it is answered: what happens meanwhile
    // (another program letting go of the bank, the clock running out).
    std::function<void(const Message&)> whileMessageShown;
    // An empty optional answers Cancel; a text answers OK with that text.
    std::deque<std::optional<QString>> inputAnswers;
    // A save dialog takes the next queued answer: a path chooses it, an empty optional
    // cancels; without one queued the dialog is cancelled.
    std::deque<std::optional<QString>> saveAnswers;
    // What every print comes to; an image is recorded in `printed` only when it printed.
    PrintResult printAnswer;
    bool startSucceeds = true;

    std::vector<Message> messages;
    std::vector<InputCall> inputs;
    struct SaveCall {
        QString caption;
        QString suggestedName;
        QString filter;
    };
    std::vector<SaveCall> saveDialogs;
    std::vector<QImage> printed;
    std::vector<QUrl> openedUrls;
    std::vector<std::pair<QString, QStringList>> startedPrograms;
    int quitCalls = 0;

protected:
    // Answered at once, but through Desktop's messageBox and inputBox like a real box.
    Button showMessageBox(QWidget* parent, const Message& message) override;
    std::optional<QString> showInputBox(QWidget* parent, const QString& prompt,
                                        const QString& title, const QString& defaultText) override;
    std::optional<QString> showSaveFileName(QWidget* parent, const QString& caption,
                                            const QString& suggestedName,
                                            const QString& filter) override;
};

} // namespace testing_support
