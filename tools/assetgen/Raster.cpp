// Raster: distance to a segment, polygon membership and the sampled cover of strokes and fills.
#include "Raster.h"

#include <algorithm>
#include <cmath>

// Strokes and fills both reduce to a yes-or-no test for a point: near enough to a segment, or
// inside a polygon. The sampler runs that test on a 4 by 4 grid in each pixel of the shape's
// bounding box and keeps the share of hits as cover. Cover gathers in one array over any number of
// shapes, and reaches an image only when paint is called or a caller reads it with at.
static constexpr int kSamplesPerSide = 4;
static constexpr double kSamplesPerPixel = kSamplesPerSide * kSamplesPerSide;

double segmentDistance(Point p, Point a, Point b) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double lengthSquared = dx * dx + dy * dy;
    double t = 0.0;
    if (lengthSquared > 0.0) {
        // Clamping keeps the nearest point on the segment, so beyond an end the distance is to
        // that end. From (13, 4) to the segment (0, 0)-(10, 0), t falls from 1.3 to 1 and the
        // distance is 5. A segment of no length keeps t at 0 and measures to its single point.
        t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / lengthSquared, 0.0, 1.0);
    }
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

bool insidePolygon(Point p, const std::vector<Point>& polygon) {
    bool inside = false;
    const size_t n = polygon.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const Point a = polygon[i];
        const Point b = polygon[j];
        // Counts the edges crossed by a ray towards larger x; an odd count means inside. The
        // one-sided comparison counts a corner shared by two edges once, and skips level edges, so
        // the division never meets a zero height.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
            inside = !inside;
        }
    }
    return inside;
}

Coverage::Coverage(int width, int height) : w(width), h(height), cover(width * height, 0.0) {}

// Takes the larger cover rather than the sum, so overlapping pieces of a stroke do not darken
// their joints. Two shapes that each fill a different half of a pixel therefore leave it at 0.5,
// not 1.
template <typename Inside>
void Coverage::addSamples(double left, double top, double right, double bottom, Inside inside) {
    // The box is clipped to the picture, so shapes may hang over its edges; one wholly outside
    // gives an empty loop.
    const int x0 = std::max(0, static_cast<int>(std::floor(left)));
    const int y0 = std::max(0, static_cast<int>(std::floor(top)));
    const int x1 = std::min(w - 1, static_cast<int>(std::floor(right)));
    const int y1 = std::min(h - 1, static_cast<int>(std::floor(bottom)));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            int hits = 0;
            for (int sy = 0; sy < kSamplesPerSide; ++sy) {
                for (int sx = 0; sx < kSamplesPerSide; ++sx) {
                    const Point sample{x + (sx + 0.5) / kSamplesPerSide, y + (sy + 0.5) / kSamplesPerSide};
                    hits += inside(sample) ? 1 : 0;
                }
            }
            double& pixel = cover[y * w + x];
            pixel = std::max(pixel, hits / kSamplesPerPixel);
        }
    }
}

// The box is widened by the half width on every side because the stroke ends in round caps.
void Coverage::strokeSegment(Point a, Point b, double halfWidth) {
    addSamples(std::min(a.x, b.x) - halfWidth, std::min(a.y, b.y) - halfWidth, std::max(a.x, b.x) + halfWidth,
               std::max(a.y, b.y) + halfWidth,
               [&](Point p) { return segmentDistance(p, a, b) <= halfWidth; });
}

// The round caps of neighbouring segments fill the joints. A path of fewer than two points draws
// nothing.
void Coverage::strokePath(const std::vector<Point>& path, double halfWidth) {
    for (size_t i = 1; i < path.size(); ++i) {
        strokeSegment(path[i - 1], path[i], halfWidth);
    }
}

// Needs at least one point, as the box starts from the first. The ring closes itself, so the first
// point need not be repeated.
void Coverage::fillPolygon(const std::vector<Point>& polygon) {
    double left = polygon[0].x;
    double right = left;
    double top = polygon[0].y;
    double bottom = top;
    for (const Point& p : polygon) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    addSamples(left, top, right, bottom, [&](Point p) { return insidePolygon(p, polygon); });
}

double Coverage::at(int x, int y) const {
    return cover[y * w + x];
}

void Coverage::paint(Image& image, Colour colour, double strength) const {
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            image.blend(x, y, colour, at(x, y) * strength);
        }
    }
}
