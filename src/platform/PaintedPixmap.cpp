/*
 * Fills a square pixmap with transparency, then lets the caller's draw paint it through an
 * antialiased painter and returns it.
 */
#include "platform/PaintedPixmap.h"

#include <QPainter>

namespace platform {

QPixmap paintedPixmap(int side, const std::function<void(QPainter&, qreal side)>& draw) {
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter, side);
    return pixmap;
}

} // namespace platform
