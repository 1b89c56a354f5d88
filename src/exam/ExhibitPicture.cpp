/*
 * Reads exhibit pictures from files in two ways. ExhibitPicture::load keeps only the top-left part
 * that fits visibleLimit: SVG is rendered into an image of that size, and raster formats are read
 * with a clip rectangle. ScalableExhibit::load keeps the whole picture for drawing at any scale:
 * an SVG keeps its renderer, shared by copies, and an oversized raster is shrunk while decoding
 * when its reader supports that. In both, a raster that cannot be limited this way is refused when
 * decoding it whole would pass kDecodeBudgetBytes. Every failure is returned as a Fault with the
 * path and any known size, which notice turns into text.
 */
#include "exam/ExhibitPicture.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>
#include <cmath>

namespace exam {
namespace {

constexpr qint64 kBytesPerPixel = 4;

// The format read from the content or a .svg or .svgz suffix is enough to send the file to the SVG
// renderer.
bool isSvg(const QString& path) {
    const QByteArray format = QImageReader::imageFormat(path);
    const QString suffix = QFileInfo(path).suffix().toLower();
    return format == "svg" || format == "svgz" || suffix == QLatin1String("svg") ||
           suffix == QLatin1String("svgz");
}

// What decoding the whole picture would take, counted at four bytes a pixel whatever the
// file's depth, as the image reader's own allocation limit counts it.
qint64 decodedBytes(const QSize& size) {
    // 8192 x 4096 x 4 = 134,217,728 bytes, exactly the budget; since callers compare with >, that
    // picture is still decoded.
    return qint64(size.width()) * size.height() * kBytesPerPixel;
}

} // namespace

// The returned picture keeps a null image; fullSize stays invalid unless the caller knows it.
ExhibitPicture ExhibitPicture::failed(Fault fault, const QString& path, QSize fullSize) {
    ExhibitPicture picture;
    picture.fault_ = fault;
    picture.path_ = path;
    picture.fullSize_ = fullSize;
    return picture;
}

QString ExhibitPicture::notice(Fault fault, const QString& path, const QSize& fullSize) {
    switch (fault) {
    case Fault::None:
        return {};
    case Fault::NoPath:
        return QStringLiteral("No exhibit picture is named.");
    case Fault::NotFound:
        return QStringLiteral("Exhibit picture not found: %1").arg(path);
    case Fault::Unreadable:
        return QStringLiteral("Exhibit picture cannot be read: %1").arg(path);
    case Fault::TooLarge:
        return QStringLiteral("Exhibit picture too large to show (%1 x %2): %3")
            .arg(fullSize.width())
            .arg(fullSize.height())
            .arg(path);
    }
    // Reached only for a value outside the enumerators.
    return {};
}

ExhibitPicture ExhibitPicture::load(const QString& path, const QSize& visibleLimit) {
    // An empty path is checked first, so it reports NoPath rather than NotFound; a folder or
    // missing file reports NotFound.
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
    // The image can be null when its memory cannot be allocated.
    if (part.isNull())
        return failed(Fault::Unreadable, path, full);
    // Areas the drawing leaves unpainted stay transparent.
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

    // An invalid size means the reader cannot tell it before decoding; the budget and clip are
    // then skipped, and the image is cut after reading.
    QSize full = reader.size();
    if (full.isValid()) {
        // A reader that cannot read a region decodes the whole picture first.
        const bool readsRegion = reader.supportsOption(QImageIOHandler::ClipRect);
        // A 10000 x 8000 picture needs 320,000,000 bytes and is refused unless its reader can read
        // just a region.
        if (!readsRegion && decodedBytes(full) > kDecodeBudgetBytes)
            return failed(Fault::TooLarge, path, full);
        const QSize visible = full.boundedTo(visibleLimit);
        if (visible != full)
            reader.setClipRect(QRect(QPoint(0, 0), visible));
    }
    QImage image = reader.read();
    if (image.isNull())
        return failed(Fault::Unreadable, path, full);
    // An image 2500 x 1500 with a 1920 x 1080 limit is copied down to its top-left 1920 x 1080.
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

ScalableExhibit ScalableExhibit::failed(Fault fault, const QString& path, QSize fullSize) {
    ScalableExhibit picture;
    picture.fault_ = fault;
    picture.path_ = path;
    picture.fullSize_ = fullSize;
    return picture;
}

ScalableExhibit ScalableExhibit::load(const QString& path) {
    if (path.isEmpty())
        return failed(Fault::NoPath, path);
    if (!QFileInfo(path).isFile())
        return failed(Fault::NotFound, path);

    ScalableExhibit picture;
    picture.path_ = path;
    if (isSvg(path)) {
        // Held by shared_ptr so every copy of this picture draws with the one parsed drawing.
        auto renderer = std::make_shared<QSvgRenderer>(path);
        const QSize full = renderer->defaultSize();
        if (!renderer->isValid() || full.isEmpty())
            return failed(Fault::Unreadable, path);
        picture.fullSize_ = full;
        picture.svg_ = std::move(renderer);
        return picture;
    }

    QImageReader reader(path);
    // As for the exhibit window: the content decides the format, not the file name.
    reader.setDecideFormatFromContent(true);
    if (!reader.canRead())
        return failed(Fault::Unreadable, path);
    const QSize full = reader.size();
    // 16000 x 12000 needs 768,000,000 bytes; shrink = sqrt(134,217,728 / 768,000,000) ≈ 0.418,
    // giving 6688 x 5016, which is 134,188,032 bytes, within the budget because int() truncates.
    if (full.isValid() && decodedBytes(full) > ExhibitPicture::kDecodeBudgetBytes) {
        if (!reader.supportsOption(QImageIOHandler::ScaledSize))
            return failed(Fault::TooLarge, path, full);
        // Fewer pixels hold no less than the pane can show at any sensible zoom.
        const double shrink =
            std::sqrt(double(ExhibitPicture::kDecodeBudgetBytes) / double(decodedBytes(full)));
        reader.setScaledSize(QSize(std::max(1, int(full.width() * shrink)),
                                   std::max(1, int(full.height() * shrink))));
    }
    QImage image = reader.read();
    if (image.isNull())
        return failed(Fault::Unreadable, path, full);
    // Drawn at every zoom step and scroll: a 32-bit picture is drawn scaled fastest.
    image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                            : QImage::Format_RGB32);
    // The file's own size is kept even when raster_ was decoded smaller, so 100 % still means the
    // original size.
    picture.fullSize_ = full.isValid() ? full : image.size();
    picture.raster_ = std::move(image);
    return picture;
}

QImage ScalableExhibit::rendered(const QSize& size) const {
    if (!hasPicture() || size.isEmpty())
        return {};
    if (svg_) {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        if (image.isNull())
            return {};
        image.fill(Qt::transparent);
        QPainter painter(&image);
        svg_->render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
        return image;
    }
    // A QImage copy shares its pixels, so this costs no new decode or allocation.
    if (size == raster_.size())
        return raster_;
    // The size is taken exactly as given, so the caller keeps the proportions.
    return raster_.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void ScalableExhibit::draw(QPainter& painter, const QSize& size) const {
    if (!hasPicture())
        return;
    const QRectF target(QPointF(0, 0), QSizeF(size));
    if (svg_) {
        svg_->render(&painter, target);
        return;
    }
    // The smooth-scaling hint is undone afterwards so the caller's painter is left as it was.
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, raster_);
    painter.restore();
}

} // namespace exam
