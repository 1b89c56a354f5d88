#include "items/HotSpotGeometry.h"

#include <algorithm>
#include <cmath>

namespace items {
namespace {

using data::performance::Shape;

// Beyond this, products of coordinates could leave 64 bits; no sound region reaches it.
constexpr qint64 kCoordinateLimit = qint64(1) << 24;

template <typename T> struct Vertex {
    T x;
    T y;
    friend bool operator==(const Vertex& a, const Vertex& b) { return a.x == b.x && a.y == b.y; }
    friend bool operator!=(const Vertex& a, const Vertex& b) { return !(a == b); }
};

using Exact = Vertex<qint64>;

// Twice the signed area of the triangle o, a, b: positive when b lies to the left of o -> a.
template <typename T> T cross(const Vertex<T>& o, const Vertex<T>& a, const Vertex<T>& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

template <typename T> int sign(T value) {
    return (value > 0) - (value < 0);
}

template <typename T> bool onSegment(const Vertex<T>& p, const Vertex<T>& a, const Vertex<T>& b) {
    return cross(a, b, p) == 0 && p.x >= std::min(a.x, b.x) && p.x <= std::max(a.x, b.x) &&
           p.y >= std::min(a.y, b.y) && p.y <= std::max(a.y, b.y);
}

// Whether the segments cross at one point inside both.
bool crossProperly(const Exact& a, const Exact& b, const Exact& c, const Exact& d) {
    return sign(cross(a, b, c)) * sign(cross(a, b, d)) < 0 &&
           sign(cross(c, d, a)) * sign(cross(c, d, b)) < 0;
}

bool segmentsMeet(const Exact& a, const Exact& b, const Exact& c, const Exact& d) {
    return crossProperly(a, b, c, d) || onSegment(c, a, b) || onSegment(d, a, b) ||
           onSegment(a, c, d) || onSegment(b, c, d);
}

enum class Place { Inside, OnEdge, Outside };

// Where a point lies against a polygon: on an edge, or inside by the count of edges that a ray
// to its right crosses (an edge counts for the points from its lower end up to, but not
// including, its upper end, so a ray through a corner counts once).
template <typename T> Place placeOf(const std::vector<Vertex<T>>& polygon, const Vertex<T>& p) {
    bool inside = false;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vertex<T>& a = polygon[i];
        const Vertex<T>& b = polygon[(i + 1) % polygon.size()];
        if (onSegment(p, a, b))
            return Place::OnEdge;
        if ((a.y > p.y) != (b.y > p.y)) {
            const T side = cross(a, b, p);
            if (b.y > a.y ? side > 0 : side < 0)
                inside = !inside;
        }
    }
    return inside ? Place::Inside : Place::Outside;
}

// The outline with every coordinate doubled, so that the middle of two corners is a corner
// of whole numbers too.
std::vector<Exact> doubled(const Region& region) {
    std::vector<Exact> corners;
    for (const QPoint& point : outline(region))
        corners.push_back({2 * qint64(point.x()), 2 * qint64(point.y())});
    return corners;
}

qint64 along(const Exact& from, const Exact& to, const Exact& point) {
    return (point.x - from.x) * (to.x - from.x) + (point.y - from.y) * (to.y - from.y);
}

enum class Boundary { EntersOther, OnOthersEdge, Apart };

// Where the edges of `a` run against `b`, given that no edges of the two cross properly: each
// edge is cut at the corners of `b` that lie on it, and no piece then meets b's edges inside
// itself unless it runs along one, so its middle tells where the whole piece lies.
Boundary boundaryAgainst(const std::vector<Exact>& a, const std::vector<Exact>& b) {
    bool allOnEdge = true;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const Exact& from = a[i];
        const Exact& to = a[(i + 1) % a.size()];
        std::vector<Exact> cuts = {from, to};
        for (const Exact& corner : b) {
            if (onSegment(corner, from, to))
                cuts.push_back(corner);
        }
        std::sort(cuts.begin(), cuts.end(), [&](const Exact& p, const Exact& q) {
            return along(from, to, p) < along(from, to, q);
        });
        for (std::size_t k = 0; k + 1 < cuts.size(); ++k) {
            if (cuts[k] == cuts[k + 1])
                continue;
            const Exact middle{(cuts[k].x + cuts[k + 1].x) / 2, (cuts[k].y + cuts[k + 1].y) / 2};
            const Place place = placeOf(b, middle);
            if (place == Place::Inside)
                return Boundary::EntersOther;
            if (place == Place::Outside)
                allOnEdge = false;
        }
    }
    return allOnEdge ? Boundary::OnOthersEdge : Boundary::Apart;
}

bool withinLimit(const Region& region) {
    return std::all_of(region.points.begin(), region.points.end(), [](const QPoint& point) {
        return std::abs(qint64(point.x())) < kCoordinateLimit &&
               std::abs(qint64(point.y())) < kCoordinateLimit;
    });
}

bool isSoundPolygon(const std::vector<Exact>& corners) {
    const std::size_t n = corners.size();
    if (n < 3)
        return false;
    qint64 twiceArea = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Exact& a = corners[i];
        const Exact& b = corners[(i + 1) % n];
        const Exact& c = corners[(i + 2) % n];
        twiceArea += a.x * b.y - b.x * a.y;
        // Neighbours share b alone: neither edge may fold back along the other.
        if (a == b || onSegment(a, b, c) || onSegment(c, a, b))
            return false;
        // Every edge that is no neighbour keeps clear of this one.
        for (std::size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1)
                continue;
            if (segmentsMeet(a, b, corners[j], corners[(j + 1) % n]))
                return false;
        }
    }
    return twiceArea != 0;
}

} // namespace

std::vector<QPoint> outline(const Region& region) {
    if (region.shape == Shape::Polygon || region.points.size() != 2)
        return region.points;
    const QPoint& topLeft = region.points[0];
    const QPoint& bottomRight = region.points[1];
    return {topLeft, QPoint(bottomRight.x(), topLeft.y()), bottomRight,
            QPoint(topLeft.x(), bottomRight.y())};
}

QRect bounds(const Region& region) {
    if (region.points.empty())
        return {};
    int left = region.points.front().x();
    int right = left;
    int top = region.points.front().y();
    int bottom = top;
    for (const QPoint& point : region.points) {
        left = std::min(left, point.x());
        right = std::max(right, point.x());
        top = std::min(top, point.y());
        bottom = std::max(bottom, point.y());
    }
    return QRect(left, top, right - left, bottom - top);
}

bool contains(const Region& region, const QPointF& point) {
    std::vector<Vertex<double>> corners;
    for (const QPoint& corner : outline(region))
        corners.push_back({double(corner.x()), double(corner.y())});
    if (corners.size() < 3)
        return false;
    return placeOf(corners, Vertex<double>{point.x(), point.y()}) != Place::Outside;
}

std::optional<int> regionAt(const std::vector<Region>& regions, const QPointF& point) {
    for (std::size_t i = 0; i < regions.size(); ++i) {
        if (contains(regions[i], point))
            return static_cast<int>(i);
    }
    return std::nullopt;
}

bool liesWithin(const Region& region, const QSize& picture) {
    return std::all_of(region.points.begin(), region.points.end(), [&picture](const QPoint& p) {
        return p.x() >= 0 && p.y() >= 0 && p.x() <= picture.width() && p.y() <= picture.height();
    });
}

bool isSoundShape(const Region& region) {
    if (!withinLimit(region))
        return false;
    if (region.shape == Shape::Rectangle)
        return region.points.size() == 2 && region.points[0].x() < region.points[1].x() &&
               region.points[0].y() < region.points[1].y();
    return isSoundPolygon(doubled(region));
}

bool overlap(const Region& a, const Region& b) {
    if (!isSoundShape(a) || !isSoundShape(b))
        return true; // what cannot be judged is not let through
    const std::vector<Exact> first = doubled(a);
    const std::vector<Exact> second = doubled(b);
    for (std::size_t i = 0; i < first.size(); ++i) {
        for (std::size_t j = 0; j < second.size(); ++j) {
            if (crossProperly(first[i], first[(i + 1) % first.size()], second[j],
                              second[(j + 1) % second.size()]))
                return true;
        }
    }
    // Without a crossing, the insides meet only where an edge runs into the other's inside,
    // or where both outlines are one (an outline that lies on another's is that outline).
    const Boundary firstAgainstSecond = boundaryAgainst(first, second);
    return firstAgainstSecond != Boundary::Apart ||
           boundaryAgainst(second, first) == Boundary::EntersOther;
}

} // namespace items
