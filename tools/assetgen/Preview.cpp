// Preview: loads the pictures, lays out figures on the pitch lines and draws them with the game's projection.
#include "Preview.h"

#include <allegro.h>

#include <algorithm>
#include <map>
#include <vector>

#include "Figure.h"
#include "Props.h"
#include "render/Camera.h"

// Composes one still scene in the camera's back buffer and saves it as a bitmap. writePreview
// places the camera, draws the pitch as a background, then adds the menu, a result picture or a
// set of figures. Pictures are loaded on first use through one shared cache, which also remembers
// whether a file failed to load. That is why the outcome is judged after the drawing is done.
static constexpr int kMenuItem = 1;
static constexpr int kMenuRowStep = 43;
static constexpr int kMenuRowStart = 138;
static constexpr int kCursorX = 620;
static constexpr int kMenuFigureX = 100;
// A mirrored frame is flipped top to bottom and turned half round: it hangs from its point (44, 5).
static constexpr int kMirroredPivotRow = kFrameHeight - kFeetRow;
// Allegro divides a full turn into 256 steps, so 128 is half of one.
static constexpr double kHalfTurn = 128.0;
static constexpr double kNearTouchline = 250.0;
static constexpr int kShadowSizesInUse = 4;

// One figure on the pitch: where it stands, which frame, and whether it faces right.
struct Figure {
    double x;
    double y;
    // Together with red it forms the file name: red frame 4 is r4.bmp.
    int frame;
    bool red;
    bool facingRight;
};

// Loads bitmaps by file name and owns them. The pointers it hands out stay valid until it is
// destroyed, so callers must not free them.
class PreviewPictures {
public:
    explicit PreviewPictures(const std::string& folder) : folder(folder) {}

    ~PreviewPictures() {
        for (auto& entry : loaded) {
            destroy_bitmap(entry.second);
        }
    }

    BITMAP* get(const std::string& name) {
        auto found = loaded.find(name);
        if (found != loaded.end()) {
            return found->second;
        }
        PALETTE palette;
        BITMAP* picture = load_bitmap((folder + "/" + name).c_str(), palette);
        if (picture == nullptr) {
            missing = true;
            picture = create_bitmap(1, 1);
            clear_to_color(picture, bitmap_mask_color(picture));
        }
        loaded[name] = picture;
        return picture;
    }

    bool anyMissing() const { return missing; }

private:
    std::string folder;
    std::map<std::string, BITMAP*> loaded;
    bool missing = false;
};

static std::vector<Figure> pitchFigures() {
    return {
        // Far touchline, and the far corner.
        {120, -250, 0, true, false},  {300, -250, 4, false, true}, {480, -250, 6, true, false},
        {690, -250, 5, false, false},
        // The goal: posts, goal line, goal area and penalty spot.
        {700, -70, 0, false, false},  {700, 70, 3, true, false},   {700, 0, 0, false, false},
        {700, 180, 1, true, false},   {560, 0, 1, true, false},    {630, -120, 7, false, false},
        {500, 200, 2, false, false},
        // Halfway line and centre circle.
        {0, 0, 0, true, true},        {0, -100, 5, false, false},  {100, 0, 6, true, true},
        // Near touchline, and the near corner.
        {60, 250, 4, false, true},    {260, 250, 0, true, true},   {430, 250, 3, false, false},
        {700, 250, 0, true, false},
    };
}

// Shadows grow from the far quarter of the pitch to the near one.
static int shadowSize(double y) {
    // y = -250 gives 0 and y = 0 gives 250 * 4 / 500 = 2. The near touchline itself, y = 250,
    // gives 4, which the clamp brings back to 3.
    const int quarter = static_cast<int>((y + kNearTouchline) * kShadowSizesInUse / (2.0 * kNearTouchline));
    return std::clamp(quarter, 0, kShadowSizesInUse - 1);
}

static void drawShadow(BITMAP* buffer, BITMAP* shadow, const Vector* p) {
    draw_sprite(buffer, shadow, static_cast<int>(p->x - kShadowCentreX), static_cast<int>(p->y - kShadowCentreY));
}

static void drawPitch(BITMAP* buffer, Camera& camera, PreviewPictures& pictures) {
    BITMAP* pitch = pictures.get("fieldshort.bmp");
    clear_to_color(buffer, makecol(0, 0, 0));
    // Lines up the picture's bottom edge with the screen's; rows above it stay black.
    const int top = SCREEN_H - pitch->h;
    draw_sprite(buffer, pitch, static_cast<int>(camera.screenX(0)), top);
    // The flipped copy starts one picture width left of x = 0, so that the two halves meet on the
    // halfway line.
    draw_sprite_h_flip(buffer, pitch, static_cast<int>(camera.screenX(-pitch->w)), top);
}

static void drawFlag(BITMAP* buffer, Camera& camera, BITMAP* flag, const Vector& feet) {
    const Vector* p = camera.worldToScreen(&feet);
    // Shifts the flag so that its own foot pixel, not its corner, lands on the spot.
    draw_sprite(buffer, flag, static_cast<int>(p->x) - kFlagFeetX, static_cast<int>(p->y) - kFlagFeetY);
}

static void drawFigures(BITMAP* buffer, Camera& camera, PreviewPictures& pictures) {
    std::vector<Figure> figures = pitchFigures();
    // Sorted from far to near so that nearer figures cover farther ones. The stable sort keeps the
    // listed order for figures at equal depth.
    std::stable_sort(figures.begin(), figures.end(), [](const Figure& a, const Figure& b) { return a.y < b.y; });
    // Shadows get a pass of their own before the figures, so that no figure's shadow falls over
    // another figure.
    for (const Figure& f : figures) {
        const Vector feet{f.x, f.y, 0};
        const Vector* p = camera.worldToScreen(&feet);
        drawShadow(buffer, pictures.get("shadow" + std::to_string(shadowSize(f.y)) + ".bmp"), p);
    }
    for (const Figure& f : figures) {
        const Vector feet{f.x, f.y, 0};
        const Vector* p = camera.worldToScreen(&feet);
        const fixed scale = ftofix(camera.depthScale(f.y));
        BITMAP* frame = pictures.get(std::string(f.red ? "r" : "b") + std::to_string(f.frame) + ".bmp");
        if (f.facingRight) {
            // A top-to-bottom flip followed by a half turn equals a left-to-right mirror, which
            // makes the figure face right. The flip moves the feet to another row of the frame but
            // leaves their column alone, hence the separate pivot row.
            pivot_scaled_sprite_v_flip(buffer, frame, static_cast<int>(p->x), static_cast<int>(p->y), kFeetColumn,
                                       kMirroredPivotRow, ftofix(kHalfTurn), scale);
        } else {
            pivot_scaled_sprite(buffer, frame, static_cast<int>(p->x), static_cast<int>(p->y), kFeetColumn, kFeetRow,
                                itofix(0), scale);
        }
    }
    // The ball is drawn after the figures and outside the sort, so it covers a figure it overlaps
    // whatever their depths.
    const Vector ball{590, 30, 0};
    const Vector* b = camera.worldToScreen(&ball);
    drawShadow(buffer, pictures.get("shadow0.bmp"), b);
    pivot_scaled_sprite(buffer, pictures.get("ball.bmp"), static_cast<int>(b->x), static_cast<int>(b->y), kBallCentre,
                        kBallCentre, itofix(0), ftofix(camera.depthScale(ball.y)));
    // The flags stand at the feet of two listed figures, the red one at (260, 250) and the blue
    // one at (630, -120); moving those figures means changing these points too.
    drawFlag(buffer, camera, pictures.get("RedFlag.bmp"), {260, 250, 0});
    drawFlag(buffer, camera, pictures.get("BlueFlag.bmp"), {630, -120, 0});
}

static void drawMenu(BITMAP* buffer, PreviewPictures& pictures) {
    BITMAP* menu = pictures.get("menu.bmp");
    draw_sprite(buffer, menu, SCREEN_W / 2 - menu->w / 2, 0);
    // Item 1 gives row 1 * 43 + 138 = 181, shared by the figures on both sides of the menu.
    const int row = kMenuItem * kMenuRowStep + kMenuRowStart;
    draw_sprite(buffer, pictures.get("b3.bmp"), kCursorX, row);
    draw_sprite_h_flip(buffer, pictures.get("r1.bmp"), kMenuFigureX, row);
}

static void drawResult(BITMAP* buffer, PreviewPictures& pictures, const std::string& name) {
    BITMAP* result = pictures.get(name);
    draw_sprite(buffer, result, SCREEN_W / 2 - result->w / 2, SCREEN_H / 2 - result->h / 2);
}

// Needs Allegro running with a graphics mode set, since the layout reads SCREEN_W and SCREEN_H. A
// scene name that is not recognised draws the figures.
bool writePreview(const std::string& scene, const std::string& dataFolder, double cameraX, const std::string& outputPath) {
    Camera camera;
    // Set before the drawing starts, because the pitch and the figures get their screen positions
    // from the camera.
    camera.position->x = cameraX;
    PreviewPictures pictures(dataFolder);
    drawPitch(camera.backBuffer, camera, pictures);
    if (scene == "menu") {
        drawMenu(camera.backBuffer, pictures);
    } else if (scene == "redwin" || scene == "bluewin") {
        drawResult(camera.backBuffer, pictures, scene + ".bmp");
    } else {
        drawFigures(camera.backBuffer, camera, pictures);
    }
    PALETTE palette;
    get_palette(palette);
    // Allegro's save_bitmap returns zero on success.
    const bool saved = save_bitmap(outputPath.c_str(), camera.backBuffer, palette) == 0;
    // A missing picture makes the result false even though the preview was written, so the file
    // can still be looked at.
    return saved && !pictures.anyMissing();
}
