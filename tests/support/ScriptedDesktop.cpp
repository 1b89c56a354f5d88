/*
 * Answers the desktop's boxes from queues the test fills, and records every outside effect for
 * later inspection. Each box call is logged first and then takes the front of its queue; with the
 * queue empty it falls back to a fixed answer: the message's default button, the input's default
 * text, or a cancelled save. Printing, opening links and starting programs return the outcome the
 * test scripted.
 */
#include "ScriptedDesktop.h"

namespace testing_support {

platform::Desktop::Button ScriptedDesktop::showMessageBox(QWidget*, const Message& message) {
    messages.push_back(message);
    // The hook runs before the queue is looked at, so it can still push an answer onto
    // messageAnswers for this very box.
    if (whileMessageShown)
        whileMessageShown(message);
    if (messageAnswers.empty())
        return message.defaultButton;
    const Button answer = messageAnswers.front();
    messageAnswers.pop_front();
    return answer;
}

std::optional<QString> ScriptedDesktop::showInputBox(QWidget*, const QString& prompt,
                                                     const QString& title,
                                                     const QString& defaultText) {
    inputs.push_back({prompt, title, defaultText});
    if (inputAnswers.empty())
        return defaultText;
    // An empty optional at the front means Cancel; value_or reads its text without throwing on the
    // empty case, and the entry is popped either way.
    const bool accepted = inputAnswers.front().has_value();
    const QString text = inputAnswers.front().value_or(QString());
    inputAnswers.pop_front();
    return accepted ? std::optional<QString>(text) : std::nullopt;
}

std::optional<QString> ScriptedDesktop::showSaveFileName(QWidget*, const QString& caption,
                                                         const QString& suggestedName,
                                                         const QString& filter) {
    saveDialogs.push_back({caption, suggestedName, filter});
    if (saveAnswers.empty())
        return std::nullopt;
    const std::optional<QString> answer = saveAnswers.front();
    saveAnswers.pop_front();
    return answer;
}

platform::Desktop::PrintResult ScriptedDesktop::printImage(const QImage& image) {
    // A failed print is still answered with printAnswer but leaves no image in printed.
    if (printAnswer.printed())
        printed.push_back(image);
    return printAnswer;
}

bool ScriptedDesktop::openUrl(const QUrl& url) {
    openedUrls.push_back(url);
    return true;
}

bool ScriptedDesktop::startProgram(const QString& program, const QStringList& arguments) {
    startedPrograms.emplace_back(program, arguments);
    return startSucceeds;
}

} // namespace testing_support
