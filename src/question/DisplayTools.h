#pragma once

#include "question/DisplayScheme.h"

#include <QObject>
#include <QPointer>

class QBoxLayout;
class QToolButton;
class QWidget;

namespace session {
class ExamSession;
}

// The candidate's display choices in the question windows: the size of the question and
// choice texts (Ctrl+Plus, Ctrl+Minus, Ctrl+0) and the colour scheme (the Display button).
// Both hold for every window at once and are kept in the bank's settings between runs; a
// bank that cannot be written keeps them for the run without a word.
namespace question {

// Text sizes in percent of the designed fonts.
inline constexpr int kSmallestTextPercent = 100;
inline constexpr int kLargestTextPercent = 200;
inline constexpr int kTextPercentStep = 25;

// The tools of one question window: its Display button and the size keys, and the sizing
// of its question and choice texts. Owned by the window.
class DisplayTools final : public QObject {
    Q_OBJECT
public:
    // Puts the Display button at the end of `row` (the window's own layout, beside its
    // controls), takes the size keys on `window`, and shows the window at the run's size
    // and scheme, reading them from the bank the first time in the run.
    static DisplayTools* install(QWidget& window, session::ExamSession& session, QBoxLayout& row);

    QToolButton* button() const { return button_; }
    // Sizes the window's question and choice texts at `percent` of their designed fonts.
    void showTextSize(int percent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DisplayTools(QWidget& window, session::ExamSession& session);

    QWidget& window_;
    session::ExamSession& session_;
    QToolButton* button_ = nullptr;
    // The control before the button in its row: Tab reaches the button right after it.
    QPointer<QWidget> before_;
};

// Reads the stored text size and scheme into the session, once per run; a bank that
// cannot be read leaves the designed size and the Standard scheme.
void readDisplaySettings(session::ExamSession& session);
// The candidate's choices: set in the session, shown in every open window at once, and
// stored in the bank. A size is kept between the smallest and the largest.
void chooseTextSize(session::ExamSession& session, int percent);
void chooseScheme(session::ExamSession& session, Scheme scheme);
// Shows the program in a scheme: the application's palette, the colours the windows gave
// their controls, the focus frame. Colours given later follow the scheme shown.
void showScheme(Scheme scheme);
Scheme shownScheme();

} // namespace question
