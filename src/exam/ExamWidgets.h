#pragma once

#include <QFont>
#include <QLabel>

class QPlainTextEdit;

// Small pieces the exam's windows share.
namespace exam {

// The fixed-pitch face of question and choice texts: Courier New 9.75 pt, or the
// nearest fixed-pitch face this system has.
QFont questionFont();

// A read-only text box of several lines with a vertical scroll bar, for a question,
// a choice or an explanation.
QPlainTextEdit* readOnlyTextBox(const QString& objectName, QWidget* parent);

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

private:
    bool pressed_ = false;
};

} // namespace exam
