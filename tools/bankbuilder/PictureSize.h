#pragma once

#include <QSize>
#include <QString>

#include <optional>

namespace bankbuilder {

// The picture's own size as the program takes it: an SVG drawing's default size, a raster
// picture's pixels (its content decides the format, not its name). None when the file is no
// picture that can be read.
std::optional<QSize> pictureSize(const QString& file);

} // namespace bankbuilder
