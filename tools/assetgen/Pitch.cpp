// Pitch: striped grass, white lines, goal with net, corner flags, boards and stand, track along the near side.
#include "Pitch.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "Raster.h"
#include "match/Pitch.h"

// Pitch geometry in pitch units; the left half is this half mirrored on the halfway line.
static constexpr double kGoalAreaDepth = 70.0;
static constexpr double kGoalAreaHalfWidth = 120.0;
static constexpr double kPenaltyAreaDepth = 200.0;
// Measured from the line y = 0 through the goal, so the area spans y from -200 to 200.
static constexpr double kPenaltyAreaHalfWidth = 200.0;
static constexpr double kPenaltySpotDistance = 140.0;
// The arc is centred on the penalty spot, 60 units inside the area's front line (200 - 140). The
// radius must stay larger than that gap, or paintLines would ask acos for an angle that does not
// exist.
static constexpr double kArcRadius = 100.0;
static constexpr double kCentreCircleRadius = 100.0;
static constexpr double kCornerArcRadius = 15.0;
static constexpr double kSpotRadius = 3.5;
// Heights stand up the screen and shrink with depth like the figures, whose height is about 60.
static constexpr double kCrossbarHeight = 78.0;
static constexpr double kNetDepth = 40.0;
// Lower than the crossbar, so the net's roof slopes down from 78 to 62 over its 40 units of depth.
static constexpr double kNetBackHeight = 62.0;
static constexpr double kNetMesh = 7.0;
static constexpr double kCornerFlagHeight = 34.0;
// Surroundings.
static constexpr double kFarBoardsY = -268.0;
static constexpr double kEndBoardsX = 790.0;
static constexpr double kBoardHeight = 20.0;
static constexpr double kBoardPanel = 60.0;
static constexpr double kTrackY = 262.0;
static constexpr double kTrackLane = 12.0;
static constexpr double kEndStandX = 846.0;
// The stand behind the goal lies under its roof's shadow.
static constexpr double kEndStandShade = 0.72;
// The camera's rows: pitch y is drawn at row y + 300.
static constexpr double kRowShift = kPitchRowShift;
// Mowing stripes across the pitch: an odd number of them, the middle one centred on the halfway line.
static constexpr int kStripes = 27;
// With stripe 0 centred on x = 0, the goal line lies 13.5 stripes out, exactly where stripe 13
// ends. An even count would put the goal line in the middle of a stripe.
static constexpr double kStripeWidth = 2.0 * kHalfLength / kStripes;
static constexpr double kPi = 3.14159265358979323846;

static constexpr Colour kGrassLight{74, 158, 60};
static constexpr Colour kGrassDark{60, 140, 50};
static constexpr Colour kLine{246, 246, 238};
static constexpr Colour kPost{250, 250, 250};
static constexpr Colour kPostShade{170, 176, 186};
static constexpr Colour kNet{236, 240, 244};
static constexpr Colour kTrack{176, 84, 62};
static constexpr Colour kTrackLine{232, 214, 204};
static constexpr Colour kKerb{214, 214, 206};
static constexpr Colour kStand{44, 48, 62};
static constexpr Colour kStep{78, 82, 96};
static constexpr Colour kBoardEdge{30, 30, 40};
static constexpr Colour kFlag{250, 214, 36};
static constexpr Colour kGoalShadow{24, 64, 24};
static constexpr double kGoalShadowStrength = 0.4;
static const Colour kBoardColours[] = {{230, 200, 40}, {34, 70, 170}, {210, 44, 44}, {240, 240, 240}};
static const Colour kCrowdColours[] = {{220, 50, 50}, {50, 90, 210}, {240, 240, 240}, {250, 210, 50},
                                       {60, 170, 80},  {250, 140, 40}, {150, 60, 170}, {30, 30, 40}};
static const Colour kFaceColours[] = {{238, 186, 140}, {200, 140, 96}, {140, 92, 60}, {246, 206, 170}};

// A hash instead of a random generator: the same cell gives the same value, so the picture comes
// out identical on each run. Unsigned arithmetic wraps by definition, and the shifts carry high
// bits down to the low ones that callers pick out. The salt keeps crowd (7), track (3) and grass
// (1) from sharing a pattern.
static uint32_t noise(int x, int y, uint32_t salt) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + salt * 2654435769u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

// Maps pitch points, with a height above the ground, to the picture.
class Projection {
public:
    explicit Projection(const Camera& camera) : camera(camera) {}

    double scale(double y) const { return camera.depthScale(y); }

    // Depth moves a point down the picture one row per unit, while x and height shrink with the
    // scale. Height is subtracted because rows count downwards: at scale 0.5 a crossbar 78 high
    // stands 39 rows above its ground point.
    Point at(double x, double y, double height = 0.0) const {
        return {scale(y) * x, y + kRowShift - height * scale(y)};
    }

    // The pitch y and x of the middle of a picture point.
    double pitchY(double row) const { return row - kRowShift; }
    // Undoes at() for points on the ground. The row alone fixes y, and y gives the scale to divide
    // by, so the scale must not be zero.
    double pitchX(double column, double row) const { return column / scale(pitchY(row)); }

    // Lines are a little bolder near the viewer.
    double lineHalfWidth(double y) const { return 0.85 + 0.75 * scale(y); }

private:
    // Held by reference, so the camera must outlive the projection.
    const Camera& camera;
};

static Colour grassAt(double x, double y) {
    // Half a stripe is added before rounding down, which centres stripe 0 on x = 0: x = 0 gives
    // floor(0.5) = 0, light, and x = 0.6 stripe widths gives floor(1.1) = 1, dark.
    const int stripe = static_cast<int>(std::floor((x + kStripeWidth / 2.0) / kStripeWidth));
    const Colour base = (stripe % 2 == 0) ? kGrassLight : kGrassDark;
    // A touch darker towards the far side.
    return shadeColour(base, 0.93 + 0.07 * (y + kHalfWidth) / (2.0 * kHalfWidth));
}

// Spectators in tiers: a row of heads over a row of shirts, seat by seat, some seats empty.
static Colour crowdAt(int column, int row) {
    // Seats are measured in picture pixels, not pitch units, so the crowd does not shrink with
    // depth.
    static constexpr int kSeatWidth = 4;
    static constexpr int kTierHeight = 6;
    const int seat = column / kSeatWidth;
    const int tier = row / kTierHeight;
    const int withinTier = row % kTierHeight;
    const int withinSeat = column % kSeatWidth;
    // One hash for the whole seat, so that its head and shirt pixels belong to the same spectator.
    // Separate bits serve separate choices: the lowest two leave about a quarter of the seats
    // empty, bits 4 and 5 pick the face, and bits 8 to 10 the shirt.
    const uint32_t who = noise(seat, tier, 7);
    // Tested before the empty seats and gaps, so that the step runs unbroken along the tier.
    if (withinTier == kTierHeight - 1) {
        return kStep;
    }
    if (who % 4 == 0 || withinSeat == kSeatWidth - 1) {
        return kStand;
    }
    if (withinTier < 2) {
        // Leaving out the head's upper left pixel makes it look less square. Rows 0 and 1 of the
        // tier are head, rows 2 to 4 shirt.
        return (withinSeat == 0 && withinTier == 0) ? kStand : kFaceColours[(who >> 4) % 4];
    }
    return mixColours(kCrowdColours[(who >> 8) % 8], kStand, 0.35);
}

static Colour trackAt(int column, int row) {
    return shadeColour(kTrack, 0.94 + 0.06 * static_cast<double>(noise(column, row, 3) % 100) / 100.0);
}

// The ground and stands behind everything else.
static void paintGround(Image& picture, const Projection& view) {
    // Four grass samples per pixel, at offsets 0.25 and 0.75 both ways, soften the stripe edges.
    // The other surfaces are coloured once per pixel.
    static constexpr int kSamples = 2;
    for (int row = 0; row < picture.height(); ++row) {
        for (int column = 0; column < picture.width(); ++column) {
            const double y = view.pitchY(row + 0.5);
            const double x = view.pitchX(column + 0.5, row + 0.5);
            // The order of these cases settles the corners: the far stand takes the full width of
            // its rows, and the end stand comes before the track, so it continues down to the
            // bottom of the picture.
            if (y < kFarBoardsY) {
                picture.set(column, row, crowdAt(column, row));
            } else if (x > kEndStandX) {
                picture.set(column, row, shadeColour(crowdAt(column, row), kEndStandShade));
            } else if (y > kTrackY || x > kEndBoardsX) {
                // The track's colour also fills the strip between the end boards (790) and the end
                // stand (846).
                picture.set(column, row, trackAt(column, row));
            } else {
                int red = 0;
                int green = 0;
                int blue = 0;
                for (int sy = 0; sy < kSamples; ++sy) {
                    for (int sx = 0; sx < kSamples; ++sx) {
                        const double sampleRow = row + (sy + 0.5) / kSamples;
                        const Colour c = grassAt(view.pitchX(column + (sx + 0.5) / kSamples, sampleRow),
                                                 view.pitchY(sampleRow));
                        red += c.r;
                        green += c.g;
                        blue += c.b;
                    }
                }
                const int n = kSamples * kSamples;
                // A speck from -3 to 3, added to green after the averaging so that the smoothing
                // does not wash it out.
                const int speck = static_cast<int>(noise(column, row, 1) % 7) - 3;
                picture.set(column, row, {red / n, green / n + speck, blue / n});
            }
        }
    }
}

// Returns picture points, unlike arcPoints, which stays in pitch units. Both ends are included,
// giving 97 points. Since y grows towards the viewer, 90 degrees points to the near side.
static std::vector<Point> projectedArc(const Projection& view, double cx, double cy, double radius, double fromDegrees,
                                       double toDegrees) {
    static constexpr int kArcSteps = 96;
    std::vector<Point> path;
    for (int i = 0; i <= kArcSteps; ++i) {
        const double angle = (fromDegrees + (toDegrees - fromDegrees) * i / kArcSteps) * kPi / 180.0;
        path.push_back(view.at(cx + radius * std::cos(angle), cy + radius * std::sin(angle)));
    }
    return path;
}

// A straight line on the ground, cut into short pieces so that each piece has its own width.
static void strokeGroundLine(Coverage& cover, const Projection& view, Point from, Point to) {
    // Neighbouring pieces share an end point, so the line has no gaps. Each takes the width for
    // its middle depth, and projecting every end also lets the line follow a depth scale that is
    // not linear.
    static constexpr int kPieces = 40;
    for (int i = 0; i < kPieces; ++i) {
        const double t0 = static_cast<double>(i) / kPieces;
        const double t1 = static_cast<double>(i + 1) / kPieces;
        const double y0 = from.y + (to.y - from.y) * t0;
        const double y1 = from.y + (to.y - from.y) * t1;
        cover.strokeSegment(view.at(from.x + (to.x - from.x) * t0, y0), view.at(from.x + (to.x - from.x) * t1, y1),
                            view.lineHalfWidth((y0 + y1) / 2.0));
    }
}

// Joins neighbouring points and does not close the shape; a closed one has to repeat its first
// point. Fewer than two points draw nothing.
static void strokeGroundPath(Coverage& cover, const Projection& view, const std::vector<Point>& pitchPoints) {
    for (size_t i = 1; i < pitchPoints.size(); ++i) {
        strokeGroundLine(cover, view, pitchPoints[i - 1], pitchPoints[i]);
    }
}

static void fillGroundDisc(Coverage& cover, const Projection& view, double cx, double cy, double radius) {
    cover.fillPolygon(projectedArc(view, cx, cy, radius, 0.0, 360.0));
}

// Left unprojected because strokeGroundPath projects the points itself; passing it projectedArc's
// result would project them twice.
static std::vector<Point> arcPoints(double cx, double cy, double radius, double fromDegrees, double toDegrees) {
    static constexpr int kArcSteps = 48;
    std::vector<Point> points;
    for (int i = 0; i <= kArcSteps; ++i) {
        const double angle = (fromDegrees + (toDegrees - fromDegrees) * i / kArcSteps) * kPi / 180.0;
        points.push_back({cx + radius * std::cos(angle), cy + radius * std::sin(angle)});
    }
    return points;
}

static void paintLines(Image& picture, const Projection& view) {
    // The markings share one cover and are painted in a single pass at the end, since they have
    // one colour.
    Coverage cover(picture.width(), picture.height());
    const double g = kHalfLength;
    const double t = kHalfWidth;
    // Open at x = 0, where the mirrored half of the pitch continues the touchlines.
    strokeGroundPath(cover, view, {{0, -t}, {g, -t}, {g, t}, {0, t}});
    // Centred on column 0, so just the right half of its width falls inside the picture; the
    // mirrored half supplies the rest.
    strokeGroundLine(cover, view, {0, -t}, {0, t});
    strokeGroundPath(cover, view, arcPoints(0, 0, kCentreCircleRadius, -90, 90));
    // Three sides are enough, as the goal line stroked above closes the box. The goal area below
    // works the same way.
    strokeGroundPath(cover, view,
                     {{g, -kPenaltyAreaHalfWidth}, {g - kPenaltyAreaDepth, -kPenaltyAreaHalfWidth},
                      {g - kPenaltyAreaDepth, kPenaltyAreaHalfWidth}, {g, kPenaltyAreaHalfWidth}});
    strokeGroundPath(cover, view,
                     {{g, -kGoalAreaHalfWidth}, {g - kGoalAreaDepth, -kGoalAreaHalfWidth},
                      {g - kGoalAreaDepth, kGoalAreaHalfWidth}, {g, kGoalAreaHalfWidth}});
    const double spotX = g - kPenaltySpotDistance;
    // Half the angle of the arc that shows outside the penalty area: acos((200 - 140) / 100) is
    // about 53.13 degrees. The arc thus runs from about 126.87 to 233.13 degrees, around 180,
    // which points to the halfway line.
    const double arcEnd = std::acos((kPenaltyAreaDepth - kPenaltySpotDistance) / kArcRadius) * 180.0 / kPi;
    strokeGroundPath(cover, view, arcPoints(spotX, 0, kArcRadius, 180.0 - arcEnd, 180.0 + arcEnd));
    // The quarter circles must open into the pitch: from the far corner that is towards +y and -x
    // (90 to 180 degrees), from the near corner towards -y and -x (180 to 270).
    strokeGroundPath(cover, view, arcPoints(g, -t, kCornerArcRadius, 90, 180));
    strokeGroundPath(cover, view, arcPoints(g, t, kCornerArcRadius, 180, 270));
    fillGroundDisc(cover, view, spotX, 0, kSpotRadius);
    fillGroundDisc(cover, view, 0, 0, kSpotRadius);
    cover.paint(picture, kLine);
}

// A vertical board wall standing on a ground line, in panels of alternating colours.
static void paintBoards(Image& picture, const Projection& view, Point from, Point to) {
    // Each piece paints one column of pixels, so the pieces must lie closer together than the
    // columns. On the 790-unit far wall they are about 0.2 units apart.
    static constexpr int kPieces = 4000;
    for (int i = 0; i < kPieces; ++i) {
        const double t = (i + 0.5) / kPieces;
        const double x = from.x + (to.x - from.x) * t;
        const double y = from.y + (to.y - from.y) * t;
        // The position that counts off panels: y for a wall of constant x, otherwise x. Walls are
        // expected to run parallel to one of the axes.
        const double along = (from.x == to.x) ? y : x;
        const int panel = static_cast<int>(std::floor((along + kBoardPanel / 2.0) / kBoardPanel));
        // The remainder of a negative panel is negative in C++, so it is lifted back into the
        // table's range: panel -1 gives -1, then 3.
        const Colour colour = kBoardColours[((panel % 4) + 4) % 4];
        const Point base = view.at(x, y);
        const Point top = view.at(x, y, kBoardHeight);
        // Distance from the centre of the nearest panel, panels being centred on multiples of 60:
        // along = 70 gives |fmod(100, 60) - 30| = 10.
        const double middle = std::fabs(std::fmod(std::fabs(along) + kBoardPanel / 2.0, kBoardPanel) - kBoardPanel / 2.0);
        const int column = static_cast<int>(std::floor(base.x));
        for (int row = static_cast<int>(std::floor(top.y)); row <= static_cast<int>(std::floor(base.y)); ++row) {
            // Runs from about 1 at the top edge to 0 at the ground, whatever the depth scale. It
            // relies on the board having some height on screen, as that is the divisor.
            const double height = (base.y - row) / (base.y - top.y);
            Colour c = colour;
            if (row == static_cast<int>(std::floor(top.y)) || row == static_cast<int>(std::floor(base.y))) {
                c = kBoardEdge;
            } else if (middle < kBoardPanel * 0.3 && std::fabs(height - 0.5) < 0.2) {
                // A darker block in place of lettering, 36 units wide and between 0.3 and 0.7 of
                // the board's height.
                c = mixColours(colour, kBoardEdge, 0.45);
            }
            picture.set(column, row, c);
        }
    }
}

static void paintTrackLines(Image& picture, const Projection& view) {
    Coverage cover(picture.width(), picture.height());
    // Pitch y equal to kRowShift is the bottom edge of the 600-row picture, so the lanes stop
    // there: lines at 274, 286 and 298.
    for (double y = kTrackY + kTrackLane; y < kRowShift; y += kTrackLane) {
        cover.strokeSegment(view.at(kEndBoardsX, y), view.at(0, y), 0.6);
    }
    cover.paint(picture, kTrackLine);
    // The kerb needs its own cover because a cover is painted in one colour.
    Coverage kerb(picture.width(), picture.height());
    kerb.strokeSegment(view.at(kEndBoardsX, kTrackY), view.at(0, kTrackY), 1.2);
    kerb.paint(picture, kKerb);
}

static void shadeGoalMouth(Image& picture, const Projection& view) {
    Coverage cover(picture.width(), picture.height());
    cover.fillPolygon({view.at(kHalfLength, -kGoalMouth), view.at(kHalfLength + kNetDepth, -kGoalMouth),
                       view.at(kHalfLength + kNetDepth, kGoalMouth), view.at(kHalfLength, kGoalMouth)});
    // Painted at part strength so that the grass shows through the shadow.
    cover.paint(picture, kGoalShadow, kGoalShadowStrength);
}

// Height of the net's outline above a point of its depth, from the crossbar back to the rear.
static double netHeight(double depth) {
    // Linear between the two heights: 78 at depth 0, 70 at depth 20 and 62 at depth 40.
    return kCrossbarHeight + (kNetBackHeight - kCrossbarHeight) * depth / kNetDepth;
}

static void paintNet(Image& picture, const Projection& view) {
    Coverage mesh(picture.width(), picture.height());
    const double g = kHalfLength;
    static constexpr double kMeshHalfWidth = 0.45;
    for (const double y : {-kGoalMouth, kGoalMouth}) {
        // Starts one mesh behind the post and ends before the rear upright, since the goal frame
        // and the net's own frame draw those two edges.
        for (double d = kNetMesh; d < kNetDepth; d += kNetMesh) {
            mesh.strokeSegment(view.at(g + d, y), view.at(g + d, y, netHeight(d)), kMeshHalfWidth);
        }
        for (double h = kNetMesh; h < kCrossbarHeight; h += kNetMesh) {
            // Up to the rear height a side thread runs the full depth. Above it, the thread must
            // end at the sloping roof, so this inverts netHeight: h = 70 gives 40 * 8 / 16 = 20,
            // where the roof is 70 high.
            const double depth = (h <= kNetBackHeight) ? kNetDepth : kNetDepth * (kCrossbarHeight - h) / (kCrossbarHeight - kNetBackHeight);
            mesh.strokeSegment(view.at(g, y, h), view.at(g + depth, y, h), kMeshHalfWidth);
        }
    }
    // Each thread goes back along the roof and then down the rear, so the two strokes must meet at
    // the rear height.
    for (double y = -kGoalMouth; y <= kGoalMouth; y += kNetMesh) {
        mesh.strokeSegment(view.at(g, y, kCrossbarHeight), view.at(g + kNetDepth, y, kNetBackHeight), kMeshHalfWidth);
        mesh.strokeSegment(view.at(g + kNetDepth, y, kNetBackHeight), view.at(g + kNetDepth, y), kMeshHalfWidth);
    }
    for (double d = 0.0; d <= kNetDepth; d += kNetMesh) {
        mesh.strokeSegment(view.at(g + d, -kGoalMouth, netHeight(d)), view.at(g + d, kGoalMouth, netHeight(d)), kMeshHalfWidth);
    }
    for (double h = 0.0; h < kNetBackHeight; h += kNetMesh) {
        mesh.strokeSegment(view.at(g + kNetDepth, -kGoalMouth, h), view.at(g + kNetDepth, kGoalMouth, h), kMeshHalfWidth);
    }
    Coverage frame(picture.width(), picture.height());
    for (const double y : {-kGoalMouth, kGoalMouth}) {
        frame.strokeSegment(view.at(g, y, kCrossbarHeight), view.at(g + kNetDepth, y, kNetBackHeight), 0.7);
        frame.strokeSegment(view.at(g + kNetDepth, y, kNetBackHeight), view.at(g + kNetDepth, y), 0.7);
    }
    // The mesh goes first so that the thicker frame covers the thread ends.
    mesh.paint(picture, mixColours(kNet, {120, 130, 140}, 0.2));
    frame.paint(picture, kPostShade);
}

// Posts and crossbar: white bars with a shaded edge away from the light.
static void paintGoalFrame(Image& picture, const Projection& view) {
    // The shade is the same shape moved 0.8 pixels, right for the posts and down for the crossbar.
    // Painting the white bar over it leaves just a thin edge visible.
    Coverage shade(picture.width(), picture.height());
    Coverage bar(picture.width(), picture.height());
    for (const double y : {-kGoalMouth, kGoalMouth}) {
        const double half = 1.2 + 1.0 * view.scale(y);
        const Point base = view.at(kHalfLength, y);
        const Point top = view.at(kHalfLength, y, kCrossbarHeight);
        shade.strokeSegment({base.x + 0.8, base.y}, {top.x + 0.8, top.y}, half);
        bar.strokeSegment(base, top, half);
    }
    // The crossbar runs away from the viewer, from one post to the other, so its scale and
    // thickness change along it. Short pieces follow that change, each taking its thickness at its
    // far end.
    static constexpr int kPieces = 40;
    for (int i = 0; i < kPieces; ++i) {
        const double y0 = -kGoalMouth + 2.0 * kGoalMouth * i / kPieces;
        const double y1 = -kGoalMouth + 2.0 * kGoalMouth * (i + 1) / kPieces;
        const double half = 1.2 + 1.0 * view.scale(y0);
        const Point a = view.at(kHalfLength, y0, kCrossbarHeight);
        const Point b = view.at(kHalfLength, y1, kCrossbarHeight);
        shade.strokeSegment({a.x, a.y + 0.8}, {b.x, b.y + 0.8}, half);
        bar.strokeSegment(a, b, half);
    }
    shade.paint(picture, kPostShade);
    bar.paint(picture, kPost);
}

static void paintCornerFlag(Image& picture, const Projection& view, double y) {
    const double s = view.scale(y);
    const Point base = view.at(kHalfLength, y);
    const Point top = view.at(kHalfLength, y, kCornerFlagHeight);
    Coverage pole(picture.width(), picture.height());
    pole.strokeSegment(base, top, 0.5 + 0.4 * s);
    pole.paint(picture, kPost);
    Coverage flag(picture.width(), picture.height());
    // A pennant pointing away from the pitch, 12 wide and 9 high before scaling, with its upper
    // corner on the pole's top.
    flag.fillPolygon({{top.x, top.y}, {top.x + 12.0 * s, top.y + 4.0 * s}, {top.x, top.y + 9.0 * s}});
    flag.paint(picture, kFlag);
}

// Paints from back to front, each step covering what is already there, so the order of the calls
// decides what hides what. The ground comes first because it sets every pixel of the picture.
Image pitchPicture(const Camera& camera) {
    const Projection view(camera);
    Image picture(kPitchPictureWidth, kPitchPictureHeight);
    paintGround(picture, view);
    paintTrackLines(picture, view);
    // Laid before the lines, so that the goal line is not darkened along the shadow's edge.
    shadeGoalMouth(picture, view);
    paintLines(picture, view);
    paintBoards(picture, view, {0, kFarBoardsY}, {kEndBoardsX, kFarBoardsY});
    // Drawn from the far end to the near one: where several pieces land in the same column, the
    // nearer board covers the farther. Swapping the end points would reverse that.
    paintBoards(picture, view, {kEndBoardsX, kFarBoardsY}, {kEndBoardsX, kTrackY});
    paintCornerFlag(picture, view, -kHalfWidth);
    paintNet(picture, view);
    paintGoalFrame(picture, view);
    // The near flag comes after the goal because it stands closer to the viewer; the far one is
    // drawn before the net for the same reason.
    paintCornerFlag(picture, view, kHalfWidth);
    return picture;
}
