#include "exam/Form2C.h"

#include "platform/ElidedLabel.h"
#include "platform/Forms.h"
#include "question/Exhibit.h"
#include "session/ExamSession.h"
#include "session/Windows.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace exam {
namespace {

// Used when no screen is known (a picture area cannot be larger than a screen).
const QSize kFallbackVisibleLimit(4096, 4096);

QSize largestScreenSize() {
    QSize largest;
    for (const QScreen* screen : QGuiApplication::screens())
        largest = largest.expandedTo(screen->size());
    return largest.isEmpty() ? kFallbackVisibleLimit : largest;
}

} // namespace

// The picture area: the picture at its own size from the top left corner, cut at the
// edges; or, when it cannot be shown, a short notice. It takes no mouse or keyboard input.
class ExhibitPictureArea final : public QWidget {
public:
    explicit ExhibitPictureArea(QWidget* parent)
        : QWidget(parent), notice_(new platform::ElidedLabel(this)) {
        setFocusPolicy(Qt::NoFocus);
        notice_->setObjectName(QStringLiteral("lblNotice"));
        // The notice ends with the picture's path, whose end names the file.
        notice_->setElideMode(Qt::ElideMiddle);
        notice_->setMargin(8);
        notice_->hide();
    }

    void setPicture(const ExhibitPicture& picture) {
        image_ = picture.visiblePart();
        notice_->setText(picture.notice());
        notice_->setVisible(!picture.notice().isEmpty());
        notice_->adjustSize();
        update();
    }

protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter painter(this);
        painter.drawImage(QPoint(0, 0), image_);
    }
    void resizeEvent(QResizeEvent* /*event*/) override {
        notice_->setFixedWidth(width());
        notice_->adjustSize();
    }

private:
    QImage image_;
    platform::ElidedLabel* notice_;
};

Form2C::Form2C(const session::ExamSession& session)
    : platform::Form(windows::Form2C), session_(session), Picture1_(new ExhibitPictureArea(this)),
      Command1_(new QPushButton(QStringLiteral("&Return"), this)) {
    setWindowTitle(QStringLiteral("Exhibit"));
    setWindowState(Qt::WindowMaximized);

    Picture1_->setObjectName(QStringLiteral("Picture1"));
    Command1_->setObjectName(QStringLiteral("Command1"));
    connect(Command1_, &QPushButton::clicked, this, &Form2C::Command1_Click);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1_);
    auto* column = new QVBoxLayout(this);
    column->addWidget(Picture1_, 1);
    column->addLayout(buttons);
}

void Form2C::load() {
    picture_ = ExhibitPicture::load(session_.ExhibitPicturePath.toString(), largestScreenSize());
    Picture1_->setPicture(picture_);
}

void Form2C::Command1_Click() {
    namespace Forms = platform::Forms;
    for (const platform::FormId window : session_.exhibitReturnWindows()) {
        // Only a window the candidate came from: one that has gone meanwhile (the exam
        // ended behind the exhibit) is not started afresh.
        if (Forms::isLoaded(window))
            Forms::show(window);
    }
    hide();
    Forms::unload(formId());
    if (!Forms::anyVisible())
        Forms::show(windows::Form1);
}

void Form2C::frameClosed() {
    Command1_Click();
}

} // namespace exam
