#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <memory>

class QPainter;
class QSvgRenderer;

namespace exam {

// An exhibit picture read from its file for showing at its own size from the top left
// corner, cut at the edges of the picture area. Only the part that can be seen (at most
// visibleLimit, the largest screen) is kept, so a huge picture costs no more memory than
// a screenful: JPEG reads just that region, SVG renders just that region, and the other
// raster formats are decoded whole only within a fixed memory budget.
class ExhibitPicture {
public:
    enum class Fault { None, NoPath, NotFound, Unreadable, TooLarge };

    // The largest raster picture decoded whole, in bytes (8192 x 4096 at four bytes a pixel).
    static constexpr qint64 kDecodeBudgetBytes = qint64(128) * 1024 * 1024;

    // A relative path is taken relative to the working folder, like the bank's file name.
    static ExhibitPicture load(const QString& path, const QSize& visibleLimit);

    // The top-left part of the picture that can be seen; null when nothing was read.
    const QImage& visiblePart() const { return visiblePart_; }
    // The picture's own size; invalid when it is unknown.
    QSize fullSize() const { return fullSize_; }
    Fault fault() const { return fault_; }
    // A short notice for the picture area when the picture cannot be shown; else empty.
    QString notice() const { return notice(fault_, path_, fullSize_); }
    static QString notice(Fault fault, const QString& path, const QSize& fullSize);

private:
    static ExhibitPicture failed(Fault fault, const QString& path, QSize fullSize = {});
    static ExhibitPicture loadSvg(const QString& path, const QSize& visibleLimit);
    static ExhibitPicture loadRaster(const QString& path, const QSize& visibleLimit);

    QString path_;
    QImage visiblePart_;
    QSize fullSize_;
    Fault fault_ = Fault::None;
};

// An exhibit picture read whole, to be drawn at any scale (the exhibit beside the
// question, which the candidate zooms). Reading it is the costly part and is done once: a
// raster picture is decoded within the same memory budget (a larger one whose reader can
// shrink it while decoding, as JPEG's can, is decoded at the largest size within the
// budget; any other is refused as too large); an SVG drawing is parsed once and drawn
// afresh at every scale, so it stays sharp at any zoom. Copies share what was read.
class ScalableExhibit {
public:
    using Fault = ExhibitPicture::Fault;

    // A relative path is taken relative to the working folder, like the bank's file name.
    static ScalableExhibit load(const QString& path);

    Fault fault() const { return fault_; }
    bool hasPicture() const { return fault_ == Fault::None; }
    const QString& path() const { return path_; }
    // The picture's own size: 100 % shows it at this size. Invalid without a picture.
    QSize fullSize() const { return fullSize_; }
    QString notice() const { return ExhibitPicture::notice(fault_, path_, fullSize_); }

    // The whole picture drawn at `size`, smoothly; null without a picture.
    QImage rendered(const QSize& size) const;
    // Draws the whole picture at `size` from the painter's origin; what falls outside the
    // painter's clip costs little, so a large zoom need not be rendered whole.
    void draw(QPainter& painter, const QSize& size) const;

private:
    static ScalableExhibit failed(Fault fault, const QString& path, QSize fullSize = {});

    QString path_;
    QSize fullSize_;
    Fault fault_ = Fault::None;
    QImage raster_; // as decoded: its own size, or smaller when over the budget
    std::shared_ptr<QSvgRenderer> svg_;
};

} // namespace exam
