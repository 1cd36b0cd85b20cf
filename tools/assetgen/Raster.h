// Raster: smooth-edged strokes and fills, measured by sixteen samples a pixel.
#ifndef KICKABOUT_ASSETGEN_RASTER_H
#define KICKABOUT_ASSETGEN_RASTER_H

#include <vector>

#include "Image.h"

struct Point {
    double x;
    double y;
};

double segmentDistance(Point p, Point a, Point b);
bool insidePolygon(Point p, const std::vector<Point>& polygon);

// How much of each pixel a shape covers, from 0 to 1; shapes added later join by the larger cover.
class Coverage {
public:
    Coverage(int width, int height);

    void strokeSegment(Point a, Point b, double halfWidth);
    void strokePath(const std::vector<Point>& path, double halfWidth);
    void fillPolygon(const std::vector<Point>& polygon);
    double at(int x, int y) const;
    // Lays the colour over the image in proportion to the cover, times the strength.
    void paint(Image& image, Colour colour, double strength = 1.0) const;

private:
    int w;
    int h;
    std::vector<double> cover;

    template <typename Inside>
    void addSamples(double left, double top, double right, double bottom, Inside inside);
};

#endif
