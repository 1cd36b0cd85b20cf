// Vector: the plane vector of the pitch and the screen, with the game's bearing convention.
#ifndef KICKABOUT_MATCH_VECTOR_H
#define KICKABOUT_MATCH_VECTOR_H

#include <cmath>

// Degrees per radian as the game rounds it (not 180/pi).
constexpr double kDegreesPerRadian = 57.29579;
// Radians per degree as the game rounds it (not pi/180).
constexpr double kRadiansPerDegree = 0.0174532925;

// Bearings are measured from +y and are positive towards -x, so that
// rotate((0, -k), bearing(a, b)) is a vector of length k from a towards b.
class Vector {
public:
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;  // carried by copy, never read

    Vector& copy(const Vector& src);
    double distance(const Vector& other) const { return std::sqrt(squaredDistance(other)); }
    double squaredDistance(const Vector& other) const {
        const double dx = x - other.x;
        const double dy = y - other.y;
        return dx * dx + dy * dy;
    }
    double bearing(const Vector& other) const;
    Vector& rotate(double degrees);
    Vector& translate(double dx, double dy);
};

#endif
