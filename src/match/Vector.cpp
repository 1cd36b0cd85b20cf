// Vector: copy, bearing, rotate and translate.
#include "match/Vector.h"

#include <cmath>

// Plane arithmetic on x and y; copy, rotate and translate change the vector in place and return
// it, so calls can be chained.
Vector& Vector::copy(const Vector& src) {
    x = src.x;
    y = src.y;
    z = src.z;
    return *this;
}

double Vector::bearing(const Vector& other) const {
    const double dx = x - other.x;
    const double dy = y - other.y;
    const double d = std::sqrt(dx * dx + dy * dy);
    if (d == 0.0) {
        return 0.0;
    }
    // acos gives only 0 to pi, so the sign of dx picks the side: from (0, 0) to (10, 0), dx is -10
    // and the result about +90.
    const double c = std::acos(dy / d);
    if (dx > 0.0) {
        return c * -kDegreesPerRadian;
    }
    return c * kDegreesPerRadian;
}

Vector& Vector::rotate(double degrees) {
    const double r = degrees * kRadiansPerDegree;
    const double s = std::sin(r);
    const double c = std::cos(r);
    const double x0 = x;
    const double y0 = y;
    x = c * x0 - s * y0;
    y = c * y0 + s * x0;
    return *this;
}

Vector& Vector::translate(double dx, double dy) {
    x += dx;
    y += dy;
    return *this;
}
