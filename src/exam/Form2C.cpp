#include "exam/Form2C.h"

#include "platform/ElidedLabel.h"
#include "platform/Forms.h"
#include "question/Exhibit.h"
#include "session/ExamSession.h"
#include "session/Windows.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSvgRenderer>
#include <QVBoxLayout>

namespace exam {
namespace {

// Used when no screen is known (a picture area cannot be larger than a screen).
const QSize kFallbackVisibleLimit(4096, 4096);
constexpr qint64 kBytesPerPixel = 4;

bool isSvg(const QString& path) {
    const QByteArray format = QImageReader::imageFormat(path);
    const QString suffix = QFileInfo(path).suffix().toLower();
    return format == "svg" || format == "svgz" || suffix == QLatin1String("svg") ||
           suffix == QLatin1String("svgz");
}

// What decoding the whole picture would take, counted at four bytes a pixel whatever the
// file's depth, as the image reader's own allocation limit counts it.
qint64 decodedBytes(const QSize& size) {
    return qint64(size.width()) * size.height() * kBytesPerPixel;
}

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

ExhibitPicture ExhibitPicture::failed(Fault fault, const QString& path, QSize fullSize) {
    ExhibitPicture picture;
    picture.fault_ = fault;
    picture.path_ = path;
    picture.fullSize_ = fullSize;
    return picture;
}

QString ExhibitPicture::notice() const {
    switch (fault_) {
    case Fault::None:
        return {};
    case Fault::NoPath:
        return QStringLiteral("No exhibit picture is named.");
    case Fault::NotFound:
        return QStringLiteral("Exhibit picture not found: %1").arg(path_);
    case Fault::Unreadable:
        return QStringLiteral("Exhibit picture cannot be read: %1").arg(path_);
    case Fault::TooLarge:
        return QStringLiteral("Exhibit picture too large to show (%1 x %2): %3")
            .arg(fullSize_.width())
            .arg(fullSize_.height())
            .arg(path_);
    }
    return {};
}

ExhibitPicture ExhibitPicture::load(const QString& path, const QSize& visibleLimit) {
    if (path.isEmpty())
        return failed(Fault::NoPath, path);
    if (!QFileInfo(path).isFile())
        return failed(Fault::NotFound, path);
    return isSvg(path) ? loadSvg(path, visibleLimit) : loadRaster(path, visibleLimit);
}

ExhibitPicture ExhibitPicture::loadSvg(const QString& path, const QSize& visibleLimit) {
    QSvgRenderer renderer(path);
    const QSize full = renderer.defaultSize();
    if (!renderer.isValid() || full.isEmpty())
        return failed(Fault::Unreadable, path);
    // Rendering the whole drawing into a screen-sized image clips it to what can be seen.
    QImage part(full.boundedTo(visibleLimit), QImage::Format_ARGB32_Premultiplied);
    if (part.isNull())
        return failed(Fault::Unreadable, path, full);
    part.fill(Qt::transparent);
    QPainter painter(&part);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(full)));
    painter.end();

    ExhibitPicture picture;
    picture.path_ = path;
    picture.fullSize_ = full;
    picture.visiblePart_ = std::move(part);
    return picture;
}

ExhibitPicture ExhibitPicture::loadRaster(const QString& path, const QSize& visibleLimit) {
    QImageReader reader(path);
    // The content decides, not the file name: an exhibit saved under the wrong suffix
    // still shows.
    reader.setDecideFormatFromContent(true);
    if (!reader.canRead())
        return failed(Fault::Unreadable, path);

    QSize full = reader.size();
    if (full.isValid()) {
        // A reader that cannot read a region decodes the whole picture first.
        const bool readsRegion = reader.supportsOption(QImageIOHandler::ClipRect);
        if (!readsRegion && decodedBytes(full) > kDecodeBudgetBytes)
            return failed(Fault::TooLarge, path, full);
        const QSize visible = full.boundedTo(visibleLimit);
        if (visible != full)
            reader.setClipRect(QRect(QPoint(0, 0), visible));
    }
    QImage image = reader.read();
    if (image.isNull())
        return failed(Fault::Unreadable, path, full);
    if (!full.isValid()) {
        full = image.size();
        if (full != full.boundedTo(visibleLimit))
            image = image.copy(QRect(QPoint(0, 0), full.boundedTo(visibleLimit)));
    }

    ExhibitPicture picture;
    picture.path_ = path;
    picture.fullSize_ = full;
    picture.visiblePart_ = std::move(image);
    return picture;
}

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
