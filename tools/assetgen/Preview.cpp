// Preview: loads the pictures, lays out figures on the pitch lines and draws them with the game's projection.
#include "Preview.h"

#include <allegro.h>

#include <algorithm>
#include <map>
#include <vector>

#include "render/Camera.h"

static constexpr int kMenuItem = 1;
static constexpr int kMenuRowStep = 43;
static constexpr int kMenuRowStart = 138;
static constexpr int kCursorX = 620;
static constexpr int kMenuFigureX = 100;

// One figure on the pitch: where it stands, which frame, and whether it faces right.
struct Figure {
    double x;
    double y;
    int frame;
    bool red;
    bool facingRight;
};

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

static int shadowSize(double y) {
    return std::clamp(static_cast<int>((y + 250.0) * 4.0 / 500.0), 0, 3);
}

static void drawPitch(BITMAP* buffer, Camera& camera, PreviewPictures& pictures) {
    BITMAP* pitch = pictures.get("fieldshort.bmp");
    clear_to_color(buffer, makecol(0, 0, 0));
    const int top = SCREEN_H - pitch->h;
    draw_sprite(buffer, pitch, static_cast<int>(camera.screenX(0)), top);
    draw_sprite_h_flip(buffer, pitch, static_cast<int>(camera.screenX(-pitch->w)), top);
}

static void drawFigures(BITMAP* buffer, Camera& camera, PreviewPictures& pictures) {
    std::vector<Figure> figures = pitchFigures();
    std::stable_sort(figures.begin(), figures.end(), [](const Figure& a, const Figure& b) { return a.y < b.y; });
    for (const Figure& f : figures) {
        const Vector feet{f.x, f.y, 0};
        const Vector* p = camera.worldToScreen(&feet);
        draw_sprite(buffer, pictures.get("shadow" + std::to_string(shadowSize(f.y)) + ".bmp"),
                    static_cast<int>(p->x - 33), static_cast<int>(p->y - 17));
    }
    for (const Figure& f : figures) {
        const Vector feet{f.x, f.y, 0};
        const Vector* p = camera.worldToScreen(&feet);
        const fixed scale = ftofix(camera.depthScale(f.y));
        BITMAP* frame = pictures.get(std::string(f.red ? "r" : "b") + std::to_string(f.frame) + ".bmp");
        if (f.facingRight) {
            pivot_scaled_sprite_v_flip(buffer, frame, static_cast<int>(p->x), static_cast<int>(p->y), 44, 5, ftofix(128.0),
                                       scale);
        } else {
            pivot_scaled_sprite(buffer, frame, static_cast<int>(p->x), static_cast<int>(p->y), 44, 70, itofix(0), scale);
        }
    }
    const Vector ball{590, 30, 0};
    const Vector* b = camera.worldToScreen(&ball);
    const int ballX = static_cast<int>(b->x);
    const int ballY = static_cast<int>(b->y);
    draw_sprite(buffer, pictures.get("shadow0.bmp"), ballX - 33, ballY - 17);
    pivot_scaled_sprite(buffer, pictures.get("ball.bmp"), ballX, ballY, 10, 10, itofix(0), ftofix(camera.depthScale(ball.y)));
    const Vector steered{260, 250, 0};
    const Vector* s = camera.worldToScreen(&steered);
    draw_sprite(buffer, pictures.get("RedFlag.bmp"), static_cast<int>(s->x) - 18, static_cast<int>(s->y) - 90);
    const Vector joystick{300, -250, 0};
    const Vector* j = camera.worldToScreen(&joystick);
    draw_sprite(buffer, pictures.get("BlueFlag.bmp"), static_cast<int>(j->x) - 18, static_cast<int>(j->y) - 90);
}

static void drawMenu(BITMAP* buffer, PreviewPictures& pictures) {
    BITMAP* menu = pictures.get("menu.bmp");
    draw_sprite(buffer, menu, SCREEN_W / 2 - menu->w / 2, 0);
    const int row = kMenuItem * kMenuRowStep + kMenuRowStart;
    draw_sprite(buffer, pictures.get("b3.bmp"), kCursorX, row);
    draw_sprite_h_flip(buffer, pictures.get("r1.bmp"), kMenuFigureX, row);
}

static void drawResult(BITMAP* buffer, PreviewPictures& pictures, const std::string& name) {
    BITMAP* result = pictures.get(name);
    draw_sprite(buffer, result, SCREEN_W / 2 - result->w / 2, SCREEN_H / 2 - result->h / 2);
}

bool writePreview(const std::string& scene, const std::string& dataFolder, double cameraX, const std::string& outputPath) {
    Camera camera;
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
    const bool saved = save_bitmap(outputPath.c_str(), camera.backBuffer, palette) == 0;
    destroy_bitmap(camera.backBuffer);
    return saved && !pictures.anyMissing();
}
