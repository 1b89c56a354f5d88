#pragma once

#include <QPixmap>

#include <functional>

class QPainter;

namespace platform {

// A square picture of the given side, transparent where nothing is drawn; draw paints it
// with antialiasing, given the painter and the side.
QPixmap paintedPixmap(int side, const std::function<void(QPainter&, qreal side)>& draw);

} // namespace platform
