#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include <memory>
#include <optional>

class QImage;
class QWidget;

namespace platform {

// Every modal or outside effect of the program goes through this interface, so the
// program can be driven without a person: production shows real dialogs, tests queue
// answers and record what was asked.
class Desktop {
public:
    enum class Button { Ok, Cancel, Yes, No, Retry };
    enum class Buttons { Ok, OkCancel, YesNo, RetryCancel };
    enum class Icon { None, Information, Warning, Critical, Question };

    struct Message {
        QString text;
        Buttons buttons = Buttons::Ok;
        Icon icon = Icon::None;
        QString title;
        Button defaultButton = Button::Ok;
    };

    virtual ~Desktop() = default;

    // A box belongs to the window of its parent. Should that window be unloaded while the
    // box is open (the exam clock running out under it), the box closes as if cancelled
    // and the window object lives on, unloaded, until the box has returned.
    Button messageBox(QWidget* parent, const Message& message);
    // Returns the text confirmed with OK, or nothing when the box was cancelled.
    std::optional<QString> inputBox(QWidget* parent, const QString& prompt, const QString& title,
                                    const QString& defaultText);
    // A save dialog: the path of the file chosen, or nothing when it was cancelled.
    // suggestedName is the file name (or path) the dialog starts with; filter is in Qt's
    // form, e.g. "CSV files (*.csv)". A box like the others, run in the parent's scope.
    std::optional<QString> saveFileName(QWidget* parent, const QString& caption,
                                        const QString& suggestedName, const QString& filter);
    // What became of a print: handed to the print system, or why nothing was printed.
    struct PrintResult {
        enum class Outcome { Printed, NoDefaultPrinter, Refused };
        Outcome outcome = Outcome::Printed;
        QString printer; // the default printer's name, when there is one
        QString detail;  // what the print system said when it refused, if anything
        bool printed() const { return outcome == Outcome::Printed; }
    };
    // Prints the image on the default printer without a dialog.
    virtual PrintResult printImage(const QImage& image) = 0;
    virtual bool openUrl(const QUrl& url) = 0;
    // Starts a program directly (never through a shell); false when it could not start.
    virtual bool startProgram(const QString& program, const QStringList& arguments) = 0;
    // Ends the program at once.
    virtual void quit() = 0;

protected:
    // The boxes themselves; each runs inside a ModalScope, and a real dialog is run
    // through ModalScope::exec of ModalScope::innermost().
    virtual Button showMessageBox(QWidget* parent, const Message& message) = 0;
    virtual std::optional<QString> showInputBox(QWidget* parent, const QString& prompt,
                                                const QString& title,
                                                const QString& defaultText) = 0;
    virtual std::optional<QString> showSaveFileName(QWidget* parent, const QString& caption,
                                                    const QString& suggestedName,
                                                    const QString& filter) = 0;
};

Desktop& desktop();
// Replaces the desktop (tests install a scripted one); returns the previous one.
std::unique_ptr<Desktop> setDesktop(std::unique_ptr<Desktop> replacement);

// The program's title: the caption of the main window and of its message boxes.
inline const QString& applicationTitle() {
    static const QString title = QStringLiteral("Corvanti");
    return title;
}

// Shorthand for the common message box with the program's title.
Desktop::Button msgBox(QWidget* parent, const QString& text,
                       Desktop::Buttons buttons = Desktop::Buttons::Ok,
                       Desktop::Icon icon = Desktop::Icon::None, const QString& title = {},
                       Desktop::Button defaultButton = Desktop::Button::Ok);

} // namespace platform
