#pragma once

#include "data/PerformanceQuestions.h"

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>

#include <optional>
#include <vector>

// The regions of a hot spot's picture as shapes: what a click hits, and what makes a region
// sound (the bank builder refuses regions that are not). Every coordinate is the picture's
// own (its pixels at its own size, from the top left corner); a window maps a click there
// before asking. Corners are at most data::performance::kMaxPictureSide from the origin, so
// the tests on whole numbers below are exact.
namespace items {

using data::performance::Region;

// The region's corners in order: a rectangle's four clockwise from its top left, a polygon's
// as given.
std::vector<QPoint> outline(const Region& region);

// The smallest rectangle that holds the region; its width is right - left (a rectangle region
// from (10, 20) to (30, 25) gives QRect(10, 20, 20, 5)).
QRect bounds(const Region& region);

// Whether the point lies inside the region or on its edge.
bool contains(const Region& region, const QPointF& point);

// The index of the first region listed that holds the point; none when no region does.
std::optional<int> regionAt(const std::vector<Region>& regions, const QPointF& point);

// Whether every corner lies within the picture: 0 to its width, 0 to its height.
bool liesWithin(const Region& region, const QSize& picture);

// Whether the corners make a shape with an inside: a rectangle of some width and height, or a
// polygon of at least three corners whose edges neither cross nor touch one another (only
// neighbours share their corner), with an area.
bool isSoundShape(const Region& region);

// Whether the insides of two sound regions share a point; edges or corners that merely touch
// do not count.
bool overlap(const Region& a, const Region& b);

} // namespace items
