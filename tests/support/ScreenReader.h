#pragma once

// What a screen reader is told of a window's controls, read through Qt's accessibility
// interfaces as an assistive technology reads them.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QCheckBox>
#include <QRadioButton>
#include <QWidget>

namespace testing_support {

// Every option button of the window is announced as an option button and every check box
// as a check box, each with its checked state as shown; returns how many of each there are,
// visible or not, so that a caller can tell that both kinds were met.
struct ChoiceKinds {
    int optionButtons = 0;
    int checkBoxes = 0;
};

inline ChoiceKinds expectChoicesAnnouncedByKind(QWidget* window) {
    ChoiceKinds met;
    if (window == nullptr) {
        ADD_FAILURE() << "no window";
        return met;
    }
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        const bool option = qobject_cast<QRadioButton*>(button) != nullptr;
        const bool check = qobject_cast<QCheckBox*>(button) != nullptr;
        if (!option && !check)
            continue;
        (option ? met.optionButtons : met.checkBoxes) += 1;
        QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(button);
        const std::string name = button->objectName().toStdString();
        if (spoken == nullptr) {
            ADD_FAILURE() << name << ": nothing for a screen reader";
            continue;
        }
        EXPECT_EQ(spoken->role(), option ? QAccessible::RadioButton : QAccessible::CheckBox)
            << name;
        EXPECT_TRUE(spoken->state().checkable) << name;
        EXPECT_EQ(bool(spoken->state().checked), button->isChecked()) << name;
        EXPECT_EQ(bool(spoken->state().disabled), !button->isEnabled()) << name;
    }
    return met;
}

} // namespace testing_support
