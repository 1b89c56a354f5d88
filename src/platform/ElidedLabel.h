#pragma once

#include <QLabel>

namespace platform {

// A one-line label for a text that comes from the candidate or the question bank: the
// text is shown as typed (never as markup), cut with an ellipsis where the label's room
// ends, and the label asks its layout for little room, so that no text, however long,
// pushes the window's other controls off the screen. text() keeps the whole text, and the
// tool tip shows it whole when it is cut.
class ElidedLabel : public QLabel {
    Q_OBJECT
public:
    explicit ElidedLabel(QWidget* parent = nullptr);
    explicit ElidedLabel(const QString& text, QWidget* parent = nullptr);

    // Where the ellipsis goes: at the end by default; in the middle suits a file path,
    // whose end names the file.
    void setElideMode(Qt::TextElideMode mode);
    Qt::TextElideMode elideMode() const { return elideMode_; }

    // The text as the label draws it in its present width.
    QString shownText() const;
    bool isElided() const { return shownText() != oneLine(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The text on one line: line breaks are drawn as blanks.
    QString oneLine() const;
    QRect textArea() const;
    // The room the frame, the contents margins and the margin take around the text.
    QSize surround() const;

    Qt::TextElideMode elideMode_ = Qt::ElideRight;
};

} // namespace platform
