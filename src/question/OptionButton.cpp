#include "question/OptionButton.h"

#include <QAccessibleWidget>
#include <QKeySequence>

namespace question {
namespace {

// What a screen reader is told of an option button: the role of an option button whatever
// its exclusivity, its checked state, and the actions and texts of a button.
class OptionButtonAccessible final : public QAccessibleWidget {
public:
    explicit OptionButtonAccessible(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::RadioButton) {}

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = button()->isChecked();
        state.pressed = button()->isDown();
        return state;
    }

    QString text(QAccessible::Text kind) const override {
        switch (kind) {
        case QAccessible::Name:
            if (!widget()->accessibleName().isEmpty())
                return widget()->accessibleName();
            if (!button()->text().isEmpty())
                return withoutAccessKey(button()->text());
            break;
        case QAccessible::Accelerator: {
            const QKeySequence key = QKeySequence::mnemonic(button()->text());
            if (!key.isEmpty())
                return key.toString(QKeySequence::NativeText);
            break;
        }
        default:
            break;
        }
        return QAccessibleWidget::text(kind);
    }

    QStringList actionNames() const override {
        QStringList names;
        if (widget()->isEnabled())
            names << toggleAction();
        names << QAccessibleWidget::actionNames();
        return names;
    }

    void doAction(const QString& action) override {
        if (action == toggleAction() || action == pressAction()) {
            if (widget()->isEnabled())
                button()->click();
            return;
        }
        QAccessibleWidget::doAction(action);
    }

private:
    QRadioButton* button() const { return static_cast<QRadioButton*>(widget()); }

    // "&Yes" is spoken "Yes"; "&&" stands for one ampersand.
    static QString withoutAccessKey(const QString& text) {
        QString plain;
        plain.reserve(text.size());
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i] == QLatin1Char('&') && i + 1 < text.size())
                ++i;
            plain += text[i];
        }
        return plain;
    }
};

QAccessibleInterface* optionButtonInterface(const QString& className, QObject* object) {
    if (className == QLatin1String(OptionButton::staticMetaObject.className()) &&
        object != nullptr && object->isWidgetType())
        return new OptionButtonAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

} // namespace

OptionButton::OptionButton(QWidget* parent) : QRadioButton(parent) {
    // Before any screen reader can ask for this button: the interface Qt makes first for an
    // object is the one it keeps.
    static const bool installed = [] {
        QAccessible::installFactory(optionButtonInterface);
        return true;
    }();
    (void)installed;
}

} // namespace question
