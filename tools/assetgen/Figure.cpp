// Figure: poses as joint positions, painted limb by limb from the far side to the near side, then outlined.
#include "Figure.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Raster.h"
#include "render/PictureLayout.h"

static constexpr Colour kOutline{28, 22, 30};
static constexpr Colour kSkin{238, 182, 132};
static constexpr Colour kBoot{34, 32, 38};
static constexpr Colour kEye{40, 28, 24};
static constexpr Colour kHairShine{255, 214, 150};
// Limbs on the far side of the body are drawn darker, so that they read as behind it.
static constexpr double kFarSide = 0.72;
static constexpr double kShadow = 0.74;
static constexpr double kHighlight = 0.24;
// Light falls from above and in front of the figure.
static constexpr Point kLight{-0.45, -0.89};
static constexpr int kPaintHeight = 90;
static constexpr int kSoleRow = kFeetY - 1;

static constexpr double kHeadRadius = 5.6;
static constexpr double kTorsoRadius = 5.4;
static constexpr double kShoulderDrop = 2.5;
static constexpr double kHipDrop = 3.0;
static constexpr double kWaistlineRise = 1.5;
static constexpr double kThighRadius = 3.1;
static constexpr double kShinRadius = 2.5;
static constexpr double kBootRadius = 1.6;
static constexpr double kUpperArmRadius = 2.3;
static constexpr double kForearmRadius = 1.9;
static constexpr double kHandRadius = 2.1;
// The boot of a flat foot, relative to the ankle.
static constexpr Point kToe{-4.5, 1.7};
static constexpr Point kHeel{1.0, 1.7};
static constexpr double kPi = 3.14159265358979323846;

Kit redKit() {
    return kTeams[kDesignedRedTeam].home;
}

Kit blueKit() {
    return kTeams[kDesignedBlueTeam].home;
}

static Colour colourOf(Rgb rgb) {
    return {rgb.r, rgb.g, rgb.b};
}

struct Leg {
    Point hip;
    Point knee;
    Point ankle;
    double footDegrees;  // 0 flat with the toe to the left, positive lifts the toe
};

struct Arm {
    Point shoulder;
    Point elbow;
    Point hand;
};

struct Pose {
    Point head;
    Point facing;  // unit direction the face looks
    Point neck;
    Point waist;
    Arm nearArm;
    Arm farArm;
    Leg nearLeg;
    Leg farLeg;
};

// Colour along a capsule: the colour of the first band whose end lies beyond the point.
struct Band {
    double until;
    Colour colour;
};

struct Capsule {
    Point a;
    Point b;
    double radius;
    std::vector<Band> bands;
};

// A point of the boot, given for a flat foot relative to the ankle, turned by the foot's angle.
static Point footPoint(const Leg& leg, Point flat) {
    const double angle = leg.footDegrees * kPi / 180.0;
    return {leg.ankle.x + flat.x * std::cos(angle) - flat.y * std::sin(angle),
            leg.ankle.y + flat.x * std::sin(angle) + flat.y * std::cos(angle)};
}

// Where along the capsule's axis the point lies (0 at a, 1 at b) and its offset from the axis in radii.
static double alongAxis(const Capsule& c, Point p, Point* offset) {
    const double dx = c.b.x - c.a.x;
    const double dy = c.b.y - c.a.y;
    const double lengthSquared = dx * dx + dy * dy;
    double t = 0.0;
    if (lengthSquared > 0.0) {
        t = std::clamp(((p.x - c.a.x) * dx + (p.y - c.a.y) * dy) / lengthSquared, 0.0, 1.0);
    }
    *offset = {(p.x - (c.a.x + t * dx)) / c.radius, (p.y - (c.a.y + t * dy)) / c.radius};
    return t;
}

static Colour litColour(Colour base, Point offset, Colour shine = {255, 255, 255}) {
    const double light = offset.x * kLight.x + offset.y * kLight.y;
    if (light < -0.35) {
        return shadeColour(base, kShadow);
    }
    if (light > 0.6) {
        return mixColours(base, shine, kHighlight);
    }
    return base;
}

static Colour capsuleColour(const Capsule& c, Point p) {
    Point offset{};
    const double t = alongAxis(c, p, &offset);
    Colour base = c.bands.back().colour;
    for (const Band& band : c.bands) {
        if (t < band.until) {
            base = band.colour;
            break;
        }
    }
    return litColour(base, offset);
}

// Paints body parts one over another; each part is outlined where it lies over an earlier one.
class FigureCanvas {
public:
    FigureCanvas() : image(kFigureWidth, kPaintHeight), part(kFigureWidth * kPaintHeight, -1) {}

    void paint(const std::vector<Capsule>& shapes, double dim) {
        std::vector<int> mask(part.size(), 0);
        std::vector<Colour> colours(part.size(), kClear);
        for (int y = 0; y < kPaintHeight; ++y) {
            for (int x = 0; x < kFigureWidth; ++x) {
                const Point p{x + 0.5, y + 0.5};
                for (const Capsule& c : shapes) {
                    if (segmentDistance(p, c.a, c.b) <= c.radius) {
                        mask[index(x, y)] = 1;
                        colours[index(x, y)] = shadeColour(capsuleColour(c, p), dim);
                    }
                }
            }
        }
        outlineOverEarlierParts(mask);
        for (size_t i = 0; i < mask.size(); ++i) {
            if (mask[i] != 0) {
                image.set(static_cast<int>(i) % kFigureWidth, static_cast<int>(i) / kFigureWidth, colours[i]);
                part[i] = parts;
            }
        }
        ++parts;
    }

    void paintFace(const Pose& pose, const Kit& kit) {
        const Point up{-pose.facing.y, pose.facing.x};
        for (int y = 0; y < kPaintHeight; ++y) {
            for (int x = 0; x < kFigureWidth; ++x) {
                if (part[index(x, y)] != parts - 1) {
                    continue;
                }
                const Point d{x + 0.5 - pose.head.x, y + 0.5 - pose.head.y};
                const double forward = d.x * pose.facing.x + d.y * pose.facing.y;
                const double upward = d.x * up.x + d.y * up.y;
                if (upward > 1.2 - 0.35 * forward || forward < -2.2) {
                    image.set(x, y, litColour(colourOf(kit.hair), {d.x / kHeadRadius, d.y / kHeadRadius}, kHairShine));
                }
            }
        }
        setAt(headPoint(pose, 2.4, 0.6), kEye);
        setAt(headPoint(pose, -0.6, -0.8), shadeColour(kSkin, kShadow));
    }

    // The figure moved down so that its soles stand on the row above the feet row, then outlined.
    Image framed() const {
        int lowest = 0;
        for (int y = 0; y < kPaintHeight; ++y) {
            for (int x = 0; x < kFigureWidth; ++x) {
                if (!image.isClear(x, y)) {
                    lowest = y;
                }
            }
        }
        Image frame(kFigureWidth, kFigureHeight);
        frame.paste(image, 0, kSoleRow - lowest);
        Image outlined = frame;
        for (int y = 0; y < kFigureHeight; ++y) {
            for (int x = 0; x < kFigureWidth; ++x) {
                const bool touches = !frame.isClear(x - 1, y) || !frame.isClear(x + 1, y) ||
                                     !frame.isClear(x, y - 1) || !frame.isClear(x, y + 1);
                if (frame.isClear(x, y) && touches) {
                    outlined.set(x, y, kOutline);
                }
            }
        }
        return outlined;
    }

private:
    Image image;
    std::vector<int> part;
    int parts = 0;

    // A point of the head, so far forward along the face's direction and so far up from the head's middle.
    static Point headPoint(const Pose& pose, double forward, double upward) {
        const Point up{-pose.facing.y, pose.facing.x};
        return {pose.head.x + pose.facing.x * forward + up.x * upward, pose.head.y + pose.facing.y * forward + up.y * upward};
    }

    void setAt(Point p, Colour colour) {
        const int x = static_cast<int>(std::floor(p.x));
        const int y = static_cast<int>(std::floor(p.y));
        image.set(x, y, colour);
        if (image.contains(x, y)) {
            part[index(x, y)] = parts - 1;
        }
    }

    static int index(int x, int y) { return y * kFigureWidth + x; }

    void outlineOverEarlierParts(const std::vector<int>& mask) {
        for (int y = 0; y < kPaintHeight; ++y) {
            for (int x = 0; x < kFigureWidth; ++x) {
                if (mask[index(x, y)] != 0 || part[index(x, y)] < 0) {
                    continue;
                }
                const bool touches = (x > 0 && mask[index(x - 1, y)]) || (x + 1 < kFigureWidth && mask[index(x + 1, y)]) ||
                                     (y > 0 && mask[index(x, y - 1)]) || (y + 1 < kPaintHeight && mask[index(x, y + 1)]);
                if (touches) {
                    image.set(x, y, kOutline);
                }
            }
        }
    }
};

static std::vector<Capsule> legShapes(const Leg& leg, const Kit& kit) {
    const Point toe = footPoint(leg, kToe);
    const Point heel = footPoint(leg, kHeel);
    return {{leg.hip, leg.knee, kThighRadius, {{0.35, colourOf(kit.shorts)}, {1.0, kSkin}}},
            {leg.knee, leg.ankle, kShinRadius, {{0.3, kSkin}, {0.38, colourOf(kit.trim)}, {1.0, colourOf(kit.socks)}}},
            {leg.ankle, heel, kBootRadius, {{1.0, kBoot}}},
            {heel, toe, kBootRadius, {{1.0, kBoot}}},
            {leg.ankle, toe, kBootRadius, {{1.0, kBoot}}}};
}

static std::vector<Capsule> armShapes(const Arm& arm, const Kit& kit) {
    return {{arm.shoulder, arm.elbow, kUpperArmRadius, {{0.55, colourOf(kit.shirt)}, {0.65, colourOf(kit.trim)}, {1.0, kSkin}}},
            {arm.elbow, arm.hand, kForearmRadius, {{1.0, kSkin}}},
            {arm.hand, arm.hand, kHandRadius, {{1.0, kSkin}}}};
}

// The shirt runs from the shoulders to the waistline, the shorts from there over the hips.
static std::vector<Capsule> torsoShapes(const Pose& pose, const Kit& kit) {
    const double dx = pose.waist.x - pose.neck.x;
    const double dy = pose.waist.y - pose.neck.y;
    const double length = std::hypot(dx, dy);
    const Point down{dx / length, dy / length};
    const Point shoulders{pose.neck.x + down.x * kShoulderDrop, pose.neck.y + down.y * kShoulderDrop};
    const Point hips{pose.waist.x + down.x * kHipDrop, pose.waist.y + down.y * kHipDrop};
    const double waistline = (length - kShoulderDrop - kWaistlineRise) / (length - kShoulderDrop + kHipDrop);
    return {{shoulders, hips, kTorsoRadius, {{waistline, colourOf(kit.shirt)}, {1.0, colourOf(kit.shorts)}}}};
}

static Image paintPose(const Pose& pose, const Kit& kit) {
    FigureCanvas canvas;
    canvas.paint(armShapes(pose.farArm, kit), kFarSide);
    canvas.paint(legShapes(pose.farLeg, kit), kFarSide);
    canvas.paint(legShapes(pose.nearLeg, kit), 1.0);
    canvas.paint(torsoShapes(pose, kit), 1.0);
    canvas.paint({{pose.head, pose.head, kHeadRadius, {{1.0, kSkin}}}}, 1.0);
    canvas.paintFace(pose, kit);
    canvas.paint(armShapes(pose.nearArm, kit), 1.0);
    return canvas.framed();
}

static constexpr Point kFacingLeft{-1.0, 0.0};
static constexpr Point kFacingUp{0.0, -1.0};

static const Pose kPoses[kFrameCount] = {
    // 0 standing
    {{42, 16}, kFacingLeft, {43.5, 23}, {44, 39.5},
     {{43, 26}, {42.5, 33.5}, {42, 40.5}}, {{45, 26}, {46.5, 33.5}, {47, 40}},
     {{42.5, 43.5}, {42, 54.5}, {41.5, 64.5}, 0}, {{45.5, 43.5}, {46.5, 54.5}, {47, 64.5}, 0}},
    // 1 kicking: the near leg swings through, the far one stands
    {{47, 17}, kFacingLeft, {47, 24}, {46, 40},
     {{46, 27}, {52, 30}, {57, 27}}, {{47, 27}, {41, 31}, {36, 29}},
     {{45, 44}, {37, 50}, {29, 53}, -10}, {{46, 44}, {45.5, 55}, {45, 64.5}, 0}},
    // 2 fallen on his back, head away from the way he faced
    {{68, 61}, kFacingUp, {62, 63}, {48, 64},
     {{61, 61}, {66, 55}, {72, 52}}, {{62, 63}, {57, 67}, {52, 67}},
     {{46, 63}, {36, 59}, {27, 64}, 80}, {{47, 64}, {37, 65}, {26, 66}, 80}},
    // 3 tackling: a slide with the near leg leading
    {{60, 38}, kFacingLeft, {57, 44}, {51, 58},
     {{57, 46}, {62, 53}, {65, 60}}, {{58, 46}, {54, 40}, {50, 36}},
     {{50, 61}, {40, 64}, {30, 66}, 30}, {{52, 62}, {45, 64}, {52, 67}, 0}},
    // 4 running: near leg reaching forward
    {{39, 17}, kFacingLeft, {41.5, 24}, {44.5, 40},
     {{42, 27}, {48, 31}, {49, 38}}, {{43, 27}, {38, 33}, {33, 30}},
     {{43.5, 44}, {37, 53}, {32, 61}, 20}, {{45.5, 44}, {50.5, 53.3}, {57, 59.1}, -40}},
    // 5 running: near leg under the body, far leg passing
    {{39.5, 15.5}, kFacingLeft, {42, 22.5}, {44.5, 38.5},
     {{42, 25.5}, {41, 32.5}, {37, 35}}, {{43, 25.5}, {46, 32}, {48, 37}},
     {{44, 43}, {42, 54}, {43, 63.5}, 0}, {{45, 43}, {39, 50}, {47, 56}, -30}},
    // 6 running: far leg reaching forward
    {{39, 17}, kFacingLeft, {41.5, 24}, {44.5, 40},
     {{42, 27}, {38, 33}, {33, 30}}, {{43, 27}, {48, 31}, {49, 38}},
     {{43.5, 44}, {50.5, 53.3}, {57, 59.1}, -40}, {{45.5, 44}, {37, 53}, {32, 61}, 20}},
    // 7 running: far leg under the body, near leg passing
    {{39.5, 15.5}, kFacingLeft, {42, 22.5}, {44.5, 38.5},
     {{42, 25.5}, {46, 32}, {48, 37}}, {{43, 25.5}, {41, 32.5}, {37, 35}},
     {{44, 43}, {38, 50}, {46, 56}, -30}, {{45, 43}, {44, 54}, {45, 63.5}, 0}},
};

static const Pose kCelebrating = {
    {43, 16}, kFacingLeft, {44, 23}, {44.5, 39.5},
    {{43, 26}, {38, 19}, {36, 10}}, {{45, 26}, {50, 19}, {52, 10}},
    {{42.5, 43.5}, {40, 54.5}, {38.5, 64.5}, 0}, {{45.5, 43.5}, {48, 54.5}, {50, 64.5}, 0}};

Image playerFrame(const Kit& kit, int frame) {
    return paintPose(kPoses[frame], kit);
}

Image celebratingFigure(const Kit& kit) {
    return paintPose(kCelebrating, kit);
}

Image kitStrip(const Kit& kit) {
    Image strip(kFigureWidth * kFrameCount, kFigureHeight);
    for (int frame = 0; frame < kFrameCount; ++frame) {
        strip.paste(playerFrame(kit, frame), frame * kFigureWidth, 0);
    }
    return strip;
}
