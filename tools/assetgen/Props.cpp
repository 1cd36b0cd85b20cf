// Props: a shaded football with its black patches, dithered-edge shadows and pennant markers.
#include "Props.h"

#include <array>
#include <cmath>

#include "Raster.h"
#include "render/PictureLayout.h"

// Each picture is computed pixel by pixel into a fixed frame whose size follows from its hanging
// point or the flag constants. The ball treats every pixel of its disc as a point on a sphere and
// lights it by the angle to one light, while a shadow is a plain ellipse test. The flag traces a
// wavy polygon, fills it through Coverage and then draws pole and arrow over the cloth. Ball and
// flag get their dark outline last, and are then pasted back into a frame of the size they started
// with.
static constexpr Colour kOutline{28, 22, 30};
static constexpr double kBallRadius = 4.3;
static constexpr Colour kShadow{30, 74, 32};
static constexpr double kShadowHalfWidths[kShadowCount] = {9.0, 11.0, 13.0, 15.0};
static constexpr double kShadowHalfHeights[kShadowCount] = {3.0, 3.5, 4.0, 4.5};
static constexpr int kFlagWidth = 40;
static constexpr int kFlagHeight = 28;
static constexpr double kPi = 3.14159265358979323846;

struct Vec3 {
    double x;
    double y;
    double z;
};

static double dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// The vector must not be zero, since its length is the divisor.
static Vec3 normalised(Vec3 v) {
    const double length = std::sqrt(dot(v, v));
    return {v.x / length, v.y / length, v.z / length};
}

// The twelve black patches of a football sit on the corners of an icosahedron, turned for a lively look.
static std::array<Vec3, 12> patchCentres() {
    static constexpr double kGolden = 1.6180339887498949;
    static constexpr double kTurn = 0.5;
    const Vec3 corners[12] = {{0, 1, kGolden}, {0, -1, kGolden}, {0, 1, -kGolden}, {0, -1, -kGolden},
                              {1, kGolden, 0}, {-1, kGolden, 0}, {1, -kGolden, 0}, {-1, -kGolden, 0},
                              {kGolden, 0, 1}, {-kGolden, 0, 1}, {kGolden, 0, -1}, {-kGolden, 0, -1}};
    // Normalising puts the corners on the unit sphere, so a dot product with a surface normal is
    // the cosine of the angle between them. The turn is half a radian about the vertical axis,
    // which leaves y as it is.
    std::array<Vec3, 12> centres{};
    for (int i = 0; i < 12; ++i) {
        const Vec3 c = normalised(corners[i]);
        centres[i] = {c.x * std::cos(kTurn) - c.z * std::sin(kTurn), c.y, c.x * std::sin(kTurn) + c.z * std::cos(kTurn)};
    }
    return centres;
}

Image ballPicture() {
    static constexpr int kSize = 2 * kBallCentre + 1;
    // A patch reaches about 20 degrees from its centre, as acos(0.94) is 19.9. Neighbouring
    // corners lie some 63 degrees apart, so patches never touch; a lower cosine makes them larger.
    static constexpr double kPatchCos = 0.94;
    const Vec3 light = normalised({-0.5, -0.6, 0.8});
    const std::array<Vec3, 12> patches = patchCentres();
    Image ball(kSize, kSize);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const double dx = (x - kBallCentre) / kBallRadius;
            const double dy = (y - kBallCentre) / kBallRadius;
            // With radius 4.3 the offsets (4, 1) and (3, 3) give 17 and 18 over 18.49 and are
            // drawn, while (4, 2) gives 20 and stays clear. The disc is therefore nine pixels
            // across.
            const double rim = dx * dx + dy * dy;
            if (rim > 1.0) {
                continue;
            }
            // The rim test above keeps the square root's argument from going negative.
            const Vec3 normal{dx, dy, std::sqrt(1.0 - rim)};
            bool patch = false;
            for (const Vec3& p : patches) {
                patch = patch || dot(normal, p) > kPatchCos;
            }
            // Brightness runs from 0.55 on the side turned away to 1.0 facing the light, so the
            // dark side keeps its form.
            const double lit = 0.55 + 0.45 * std::fmax(0.0, dot(normal, light));
            ball.set(x, y, patch ? shadeColour({70, 70, 80}, lit) : shadeColour({255, 255, 255}, lit));
        }
    }
    const Image outlined = ball.outlined(kOutline, 1);
    Image centred(kSize, kSize);
    centred.paste(outlined, -1, -1);
    return centred;
}

// The size indexes the half-width and half-height tables unchecked, so it must lie in 0 to
// kShadowCount - 1. All sizes share one frame, which keeps the hanging point at the same pixel. In
// the middle row of size 0, offsets up to 6 are solid (36/81 = 0.44) and 7 to 9 are chequered
// (49/81 = 0.605).
Image shadowPicture(int size) {
    Image shadow(2 * kShadowHangX + 1, 2 * kShadowHangY + 1);
    for (int y = 0; y < shadow.height(); ++y) {
        for (int x = 0; x < shadow.width(); ++x) {
            const double dx = (x - kShadowHangX) / kShadowHalfWidths[size];
            const double dy = (y - kShadowHangY) / kShadowHalfHeights[size];
            const double d = dx * dx + dy * dy;
            // A solid middle and a chequered rim, which reads as a soft edge.
            if (d <= 0.6 || (d <= 1.0 && (x + y) % 2 == 0)) {
                shadow.set(x, y, kShadow);
            }
        }
    }
    return shadow;
}

// A pennant on a short pole whose arrow tip points down at the player.
Image flagPicture(Colour colour) {
    Image flag(kFlagWidth, kFlagHeight);
    Coverage pennant(kFlagWidth, kFlagHeight);
    std::vector<Point> outline;
    static constexpr int kSteps = 20;
    // The upper edge runs from the pole to the tip and the second loop returns along the lower
    // edge, so the points form one closed ring. Both edges share the wave, and the 2t terms narrow
    // the cloth from 11 pixels at the pole to 7 at the tip.
    for (int i = 0; i <= kSteps; ++i) {
        const double t = static_cast<double>(i) / kSteps;
        outline.push_back({kFlagHangX + 1.5 + 17.0 * t, 2.5 + 2.0 * std::sin(t * 2.0 * kPi) + 2.0 * t});
    }
    for (int i = kSteps; i >= 0; --i) {
        const double t = static_cast<double>(i) / kSteps;
        outline.push_back({kFlagHangX + 1.5 + 17.0 * t, 13.5 + 2.0 * std::sin(t * 2.0 * kPi) - 2.0 * t});
    }
    pennant.fillPolygon(outline);
    for (int y = 0; y < kFlagHeight; ++y) {
        for (int x = 0; x < kFlagWidth; ++x) {
            // The half-cover threshold turns the smooth cover into a hard edge: a pixel is either
            // set or left clear.
            if (pennant.at(x, y) >= 0.5) {
                const double wave = std::sin((x - kFlagHangX) / 17.0 * 2.0 * kPi);
                flag.set(x, y, shadeColour(colour, 0.85 + 0.2 * wave));
            }
        }
    }
    // Drawn after the cloth, so that the pole covers the cloth's first column.
    for (int y = 1; y < kFlagHeight - 4; ++y) {
        flag.set(kFlagHangX, y, {250, 250, 250});
        flag.set(kFlagHangX + 1, y, {190, 190, 200});
    }
    // The rows are 6, 4 and 2 pixels wide, centred under the two-pixel pole; the first one
    // replaces the pole's last row.
    for (int row = 0; row < 3; ++row) {
        for (int x = kFlagHangX - 2 + row; x <= kFlagHangX + 3 - row; ++x) {
            flag.set(x, kFlagHeight - 5 + row, colour);
        }
    }
    Image outlined = flag.outlined(kOutline, 1);
    Image framed(kFlagWidth, kFlagHeight);
    framed.paste(outlined, -1, -1);
    return framed;
}
