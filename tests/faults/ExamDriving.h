#pragma once

// Driving the program's windows as the candidate does, shared by the fault tests and the
// helper program that plays a second copy of the program.

#include "platform/Forms.h"
#include "session/Windows.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <vector>

namespace fault_test {

// Whether a window is loaded and on screen.
inline bool visible(platform::FormId window) {
    platform::Form* form = platform::Forms::find(window);
    return form != nullptr && form->isVisible();
}

// A control of a loaded window by its name; nullptr when there is none.
template <class T> T* control(platform::FormId window, const char* name) {
    platform::Form* form = platform::Forms::find(window);
    return form == nullptr ? nullptr : form->findChild<T*>(QString::fromLatin1(name));
}

// Presses a button of a window, if that window is loaded and has it.
inline bool press(platform::FormId window, const char* button) {
    auto* pushButton = control<QPushButton>(window, button);
    if (pushButton == nullptr)
        return false;
    QTest::mouseClick(pushButton, Qt::LeftButton);
    return true;
}

// The ID of the exam window's current question.
inline int shownId() {
    return control<QLineEdit>(windows::Form211, "Text1")->text().toInt();
}

// Choice k (1 to 4) of the exam window's current question: its option button when the
// question is shown with option buttons, else its check box.
inline QAbstractButton* choiceControl(int k) {
    const QByteArray option = QStringLiteral("Option%1").arg(k).toLatin1();
    const QByteArray check = QStringLiteral("Check%1").arg(k).toLatin1();
    auto* button = control<QRadioButton>(windows::Form211, option.constData());
    if (button != nullptr && button->isVisible())
        return button;
    return control<QCheckBox>(windows::Form211, check.constData());
}

// Clicks choice k of the current question as the candidate does. The controls of the
// other presentation were just swapped for these, so the layout is brought up to date
// first: a click lands on a box where it is drawn. True when the choice shows as marked.
inline bool markChoice(int k) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QAbstractButton* choice = choiceControl(k);
    QTest::mouseClick(choice, Qt::LeftButton);
    return choice->isChecked();
}

// The choices the exam window shows as marked.
inline std::vector<int> shownMarks() {
    std::vector<int> marks;
    for (int k = 1; k <= 4; ++k)
        marks.push_back(choiceControl(k)->isChecked() ? 1 : 0);
    return marks;
}

} // namespace fault_test
