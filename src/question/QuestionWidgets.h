#pragma once

#include <QFont>
#include <QLabel>
#include <QPlainTextEdit>

// Small pieces the question windows share.
namespace question {

// The size of question, choice and explanation texts.
inline constexpr qreal kTextPointSize = 9.75;

// The fixed-pitch face of question and choice texts: Courier New 9.75 pt, or the
// nearest fixed-pitch face this system has.
QFont questionFont();
// MS Sans Serif at the size given, or the nearest sans-serif face this system has.
QFont sansFont(qreal pointSize = kTextPointSize);

// How a multi-line text box of a question window looks and takes the keyboard.
struct TextBoxLook {
    bool locked = true; // read only
    QFont font = questionFont();
    bool whiteGround = false;
    // Tab moves on to the next control instead of staying in the box.
    bool tabMovesFocus = false;
    // The box asks its layout for the height it is given (setPreferredHeight) rather than
    // for a fixed size, so it can take the height its text needs.
    bool fitsText = false;
};

// A text box whose layout gives it a preferred height first: the height its text needs,
// up to a cap its window decides. Below that the layout may still shrink it.
class FittingTextBox final : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit FittingTextBox(QWidget* parent);

    void setPreferredHeight(int height);
    QSize sizeHint() const override;

private:
    int preferredHeight_ = -1;
};

// The height a text box needs to show all of its text at its present width, without
// scrolling; lines wrap as the box wraps them. A text too long to lay out quickly
// (thousands of characters) is taken to need more than any screen.
int neededTextHeight(const QPlainTextEdit& box);
// The height of a text box that shows `lines` lines of its font.
int textHeightOfLines(const QPlainTextEdit& box, int lines);

// A text box of several lines for a question, a choice or an explanation: the text wraps
// at the box's width, with a vertical scroll bar always shown.
QPlainTextEdit* textBox(QWidget* parent, const QString& objectName, const TextBoxLook& look = {});

// A label that acts as a button: a left click (press and release on it) emits clicked.
class ClickLabel final : public QLabel {
    Q_OBJECT
public:
    explicit ClickLabel(const QString& objectName, QWidget* parent);

Q_SIGNALS:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // A label given the focus (setFocusPolicy) acts on Space and Return as a button does.
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool pressed_ = false;
};

} // namespace question
