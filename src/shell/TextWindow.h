#pragma once

#include "platform/Form.h"
#include "platform/FormId.h"

#include <QString>

#include <vector>

class QPlainTextEdit;
class QPushButton;

namespace shell {

// What sets one Help text window apart from the others.
struct TextWindowLayout {
    struct Link {
        const char* name;
        // Empty: the link shows its own address.
        QString text;
        QString path; // on the publisher's web site
    };

    platform::FormId form;
    QString caption;
    const char* textBoxName;
    bool locked;
    bool verticalScrollBar;
    QString returnCaption;
    QString text;
    std::vector<Link> links;
};

// A maximised window with one fixed help text, its links and a Return button. Return
// only hides it, so a second opening shows the text as it was left.
class TextWindow : public platform::Form {
    Q_OBJECT
public:
    explicit TextWindow(const TextWindowLayout& layout);

    void Command1_Click();

private:
    QPlainTextEdit* textBox_;
    QPushButton* command1_;
};

class Form31 final : public TextWindow {
    Q_OBJECT
public:
    Form31();
};

class Form32 final : public TextWindow {
    Q_OBJECT
public:
    Form32();
};

class Form33 final : public TextWindow {
    Q_OBJECT
public:
    Form33();
};

class Form34 final : public TextWindow {
    Q_OBJECT
public:
    Form34();
};

} // namespace shell
