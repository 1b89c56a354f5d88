/*
 * Measures a picture file: SVG and SVGZ files, known by detected format or by suffix, through the
 * SVG renderer's default size, and all others through an image reader.
 */
#include "bankbuilder/PictureSize.h"

#include <QFileInfo>
#include <QImageReader>
#include <QSvgRenderer>

namespace bankbuilder {

std::optional<QSize> pictureSize(const QString& file) {
    const QByteArray format = QImageReader::imageFormat(file);
    const QString suffix = QFileInfo(file).suffix().toLower();
    QSize size;
    if (format == "svg" || format == "svgz" || suffix == QLatin1String("svg") ||
        suffix == QLatin1String("svgz")) {
        const QSvgRenderer renderer(file);
        if (renderer.isValid())
            size = renderer.defaultSize();
    } else {
        QImageReader reader(file);
        reader.setDecideFormatFromContent(true);
        if (reader.canRead())
            size = reader.size();
    }
    // A default size (-1 by -1) from an unreadable file, or any size with a zero side, counts as
    // no picture.
    if (!size.isValid() || size.isEmpty())
        return std::nullopt;
    return size;
}

} // namespace bankbuilder
