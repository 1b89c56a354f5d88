/*
 * Holds the program's one Desktop, a QtDesktop until setDesktop installs another. Each box the
 * interface offers is run inside a ModalScope for its parent window and then handed to the
 * installed desktop's protected show step.
 */
#include "platform/Desktop.h"

#include "platform/ModalScope.h"
#include "platform/QtDesktop.h"

namespace platform {
namespace {

// The instance is a function-local static, created on first use. setDesktop moves it out and puts
// the replacement into this same slot.
std::unique_ptr<Desktop>& current() {
    static std::unique_ptr<Desktop> instance = std::make_unique<QtDesktop>();
    return instance;
}

} // namespace

Desktop::Button Desktop::messageBox(QWidget* parent, const Message& message) {
    // The scope is opened before the box is shown and lasts until the box has returned.
    ModalScope scope(parent);
    return showMessageBox(parent, message);
}

std::optional<QString> Desktop::inputBox(QWidget* parent, const QString& prompt,
                                         const QString& title, const QString& defaultText) {
    ModalScope scope(parent);
    return showInputBox(parent, prompt, title, defaultText);
}

std::optional<QString> Desktop::saveFileName(QWidget* parent, const QString& caption,
                                             const QString& suggestedName, const QString& filter) {
    ModalScope scope(parent);
    return showSaveFileName(parent, caption, suggestedName, filter);
}

Desktop& desktop() {
    return *current();
}

std::unique_ptr<Desktop> setDesktop(std::unique_ptr<Desktop> replacement) {
    // From here on the caller owns the old desktop.
    std::unique_ptr<Desktop> previous = std::move(current());
    current() = std::move(replacement);
    return previous;
}

Desktop::Button msgBox(QWidget* parent, const QString& text, Desktop::Buttons buttons,
                       Desktop::Icon icon, const QString& title, Desktop::Button defaultButton) {
    Desktop::Message message;
    message.text = text;
    message.buttons = buttons;
    message.icon = icon;
    // An empty title falls back to the program's title.
    message.title = title.isEmpty() ? applicationTitle() : title;
    message.defaultButton = defaultButton;
    return desktop().messageBox(parent, message);
}

} // namespace platform
