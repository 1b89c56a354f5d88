/*
 * Builds the Help menu's text windows. Each of Form31 to Form34 only fills in a TextWindowLayout.
 * TextWindow builds from it a text box, one hyperlink per layout link pointing at the publisher's
 * site, and a Return button. Return hides the window and brings back Form1.
 */
#include "shell/TextWindow.h"

#include "platform/Controls.h"
#include "platform/Forms.h"
#include "platform/HyperLink.h"
#include "platform/PublisherSite.h"
#include "session/Windows.h"
#include "shell/HelpTexts.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace shell {
namespace {

// These are shared by all four windows. kOrderPath is used only by Form34's first link.
const QString kWebHelpText = QStringLiteral("Click Here for Web help");
const QString kWebHelpPath = QStringLiteral("/help/help.htm");
const QString kOrderPath = QStringLiteral("/order.htm");

QPlainTextEdit* makeTextBox(const TextWindowLayout& layout, QWidget* parent) {
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(QString::fromLatin1(layout.textBoxName));
    box->setPlainText(layout.text);
    box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Tab moves to the next control, as the Navigation text promises, even where the
    // text may be edited.
    box->setTabChangesFocus(true);
    // Lines wrap at the box's width, so a horizontal scroll bar would have nothing to scroll.
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setVerticalScrollBarPolicy(layout.verticalScrollBar ? Qt::ScrollBarAlwaysOn
                                                             : Qt::ScrollBarAlwaysOff);
    // An unlocked text (Form33, Form34) keeps the default flags, so it can be typed into.
    if (layout.locked) {
        box->setReadOnly(true);
        // A locked text can still be read from the keyboard: moved through and selected.
        box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    }
    // The box takes its background and text colours from the menu palette's Window and WindowText
    // colours.
    QPalette colours = box->palette();
    colours.setColor(QPalette::Base, QApplication::palette("QMenu").color(QPalette::Window));
    colours.setColor(QPalette::Text, QApplication::palette("QMenu").color(QPalette::WindowText));
    box->setPalette(colours);
    return box;
}

} // namespace

// The text box and Return button are made in the initialiser list, so both exist before the layout
// and tab chain below use them.
TextWindow::TextWindow(const TextWindowLayout& layout)
    : platform::Form(layout.form), textBox_(makeTextBox(layout, this)),
      command1_(new QPushButton(layout.returnCaption, this)) {
    setWindowTitle(layout.caption);
    setWindowState(Qt::WindowMaximized);

    command1_->setObjectName(QStringLiteral("Command1"));
    platform::setBold(*command1_, 12);
    connect(command1_, &QPushButton::clicked, this, &TextWindow::Command1_Click);

    auto* column = new QVBoxLayout(this);
    column->addWidget(textBox_, 1);
    // Tab follows the window from top to bottom: text, links, Return.
    QWidget* previous = textBox_;
    // A link with empty text shows its full address, as Form34's HyperLink2 does.
    for (const TextWindowLayout::Link& link : layout.links) {
        const QUrl target = platform::publisherPage(link.path);
        auto* control = new platform::HyperLink(link.text.isEmpty() ? target.toString() : link.text,
                                                target, this);
        control->setObjectName(QString::fromLatin1(link.name));
        column->addWidget(control);
        // Each link is chained after the control above it. With no links, the chain would run
        // straight from the text box to Return.
        setTabOrder(previous, control);
        previous = control;
    }
    setTabOrder(previous, command1_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(command1_);
    column->addLayout(buttons);
}

// Hiding rather than unloading keeps the window's text, scroll position and any edits for the next
// opening.
void TextWindow::Command1_Click() {
    platform::Forms::hide(formId());
    platform::Forms::show(windows::Form1);
}

Form31::Form31()
    : TextWindow({windows::Form31,
                  QStringLiteral("Navigation"),
                  "Text1",
                  /*locked=*/true,
                  /*verticalScrollBar=*/true,
                  QStringLiteral("&Return"),
                  help_texts::navigation(),
                  {{"HyperLink1", kWebHelpText, kWebHelpPath}}}) {}

Form32::Form32()
    : TextWindow({windows::Form32,
                  QStringLiteral("Certification.."),
                  "Text1",
                  /*locked=*/true,
                  /*verticalScrollBar=*/true,
                  QStringLiteral("&Return"),
                  help_texts::certification(),
                  {{"HyperLink1", kWebHelpText, kWebHelpPath}}}) {}

// The "Return" caption has no ampersand, so unlike Form31 and Form32 this button has no Alt
// shortcut.
Form33::Form33()
    : TextWindow({windows::Form33,
                  QStringLiteral("Read Me"),
                  "Text1",
                  /*locked=*/false,
                  /*verticalScrollBar=*/true,
                  QStringLiteral("Return"),
                  help_texts::readMe(),
                  {{"HyperLink1", kWebHelpText, kWebHelpPath}}}) {}

// This is the only window with two links and no vertical scroll bar. Its text box and first link
// are named Text2 and HyperLink2.
Form34::Form34()
    : TextWindow({windows::Form34,
                  QStringLiteral("Ordering"),
                  "Text2",
                  /*locked=*/false,
                  /*verticalScrollBar=*/false,
                  QStringLiteral("Return"),
                  help_texts::ordering(),
                  {{"HyperLink2", /*text: its address*/ QString(), kOrderPath},
                   {"HyperLink3", kWebHelpText, kWebHelpPath}}}) {}

} // namespace shell
