// MomentsFrame: enlarged shadowed words, darkened bands and the lines of the result's story, in the score line's style.
#include "render/MomentsFrame.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "render/ShadowedText.h"
#include "render/ShownClock.h"

// Draws words over a frame that is already composed: the banner for a goal, the mark on a replay
// and the story under the result picture. For the banner and the story, match facts become strings
// first; the draw functions then darken a band and set the lines on it, enlarged through drawLarge
// or at the font's size through drawCentred. The band must come before its words, or it would dim
// them. Sizes follow Allegro's global font.
static constexpr int kBandDarkness = 150;  // of 255: how much of the picture under a band is darkened away
static constexpr int kBannerTop = 120;
static constexpr int kBannerHeight = 150;
static constexpr int kGoalWordScale = 5;
static constexpr int kBannerLineScale = 2;
static constexpr int kBannerGap = 12;
static constexpr int kReplayWordScale = 3;
static constexpr int kReplayMarkX = 16;
static constexpr int kReplayMarkY = 24;
static constexpr int kReplayHintInset = 40;
static constexpr int kResultPictureBottom = 415;  // the designed result picture's lowest row, centred in the frame
static constexpr int kStoryGap = 12;
static constexpr int kStoryLineStep = 16;
static constexpr int kKeysInset = 40;
static constexpr char kReplayHint[] = "any key or button skips the replay";

static int grey(BITMAP* frame, int level) {
    // makecol would pack the colour for the screen's depth, which the frame passed in need not
    // share.
    return makecol_depth(bitmap_color_depth(frame), level, level, level);
}

// The designed sides' lines are tinted red and blue; a team's, whose kit may be any colour, are in the ink.
static int sideColour(BITMAP* frame, const SideLooks& sides, int team) {
    if (!(team == kRedTeam ? sides.redName : sides.blueName).empty()) {
        return grey(frame, kInkGrey);
    }
    return team == kRedTeam ? makecol_depth(bitmap_color_depth(frame), 255, 112, 96)
                            : makecol_depth(bitmap_color_depth(frame), 124, 176, 255);
}

// The side as the story's lines call it: "Red" and "Blue" for the designed pair, else the team's name.
static std::string sideName(const SideLooks& sides, int team) {
    const std::string& name = team == kRedTeam ? sides.redName : sides.blueName;
    return !name.empty() ? name : team == kRedTeam ? "Red" : "Blue";
}

// The same in capitals, as the large lines say it.
static std::string sideWord(const SideLooks& sides, int team) {
    std::string word = sideName(sides, team);
    // The lambda takes unsigned char because toupper is undefined for the negative values a plain
    // char may hold.
    std::transform(word.begin(), word.end(), word.begin(), [](unsigned char c) { return std::toupper(c); });
    return word;
}

static void darken(BITMAP* frame, int left, int top, int right, int bottom) {
    // Black is mixed in at 150 of 255, so 105 / 255 of the picture stays: a level of 200 falls to
    // about 82. Blender and drawing mode are global to Allegro, so solid_mode must follow, or
    // later shapes would be blended as well.
    set_trans_blender(0, 0, 0, kBandDarkness);
    drawing_mode(DRAW_MODE_TRANS, nullptr, 0, 0);
    rectfill(frame, left, top, right, bottom, makecol_depth(bitmap_color_depth(frame), 0, 0, 0));
    solid_mode();
}

void drawTextBand(BITMAP* frame, int x, int y, int width) {
    // The corners are inclusive. View::draw counts on the last row being y + text_height(font) +
    // kTextBandPad when it clips the flags below the score line.
    darken(frame, x - kTextBandPad, y - kTextBandPad, x + width + kTextBandPad, y + text_height(font) + kTextBandPad);
}

// A shadowed line `scale` times the font's size, centred on `centreX`, its top at `y`.
static void drawLarge(BITMAP* frame, const std::string& text, int centreX, int y, int scale, int colour) {
    const int depth = bitmap_color_depth(frame);
    // The line is drawn at the font's size and then stretched. The extra column and row hold the
    // shadow, and the bitmap takes the frame's depth because masked_stretch_blit needs both alike.
    BITMAP* const word = create_bitmap_ex(depth, text_length(font, text.c_str()) + 1, text_height(font) + 1);
    // Pixels left in the mask colour are skipped by the stretch, so the picture shows between the
    // letters.
    clear_to_color(word, bitmap_mask_color(word));
    ShadowedText line;
    line.draw(word, text, 0, 0, colour, makecol_depth(depth, 0, 0, 0));
    // In a font 8 pixels wide "GOAL!" takes 41 columns, 205 at scale 5, and starts at 400 - 102 =
    // 298 in a frame 800 wide.
    const int width = word->w * scale;
    masked_stretch_blit(word, frame, 0, 0, word->w, word->h, centreX - width / 2, y, width, word->h * scale);
    destroy_bitmap(word);
}

static void drawCentred(BITMAP* frame, const std::string& text, int y, int colour) {
    const std::string shown = fittedToWidth(text, frame->w - 2 * kTextMargin);
    ShadowedText line;
    line.draw(frame, shown, (frame->w - text_length(font, shown.c_str())) / 2, y, colour, grey(frame, 0));
}

static std::string scoreText(int redScore, int blueScore, const SideLooks& sides) {
    return sideWord(sides, kRedTeam) + " " + std::to_string(redScore) + " - " + std::to_string(blueScore) + " " +
           sideWord(sides, kBlueTeam);
}

GoalBannerLines goalBannerLines(const GoalBanner& banner, const SideLooks& sides) {
    return {"GOAL!", sideWord(sides, banner.team) + " SCORES", scoreText(banner.redScore, banner.blueScore, sides)};
}

void drawGoalBanner(BITMAP* frame, const GoalBanner& banner, const SideLooks& sides) {
    const GoalBannerLines lines = goalBannerLines(banner, sides);
    darken(frame, 0, kBannerTop, frame->w - 1, kBannerTop + kBannerHeight);
    const int centre = frame->w / 2;
    const int lineHeight = text_height(font) * kBannerLineScale;
    // In a font 8 rows high the lines start at rows 132, 184 and 212, and the last ends by 230,
    // inside a band that reaches row 270. Changed scales or gaps must still fit.
    int y = kBannerTop + kBannerGap;
    drawLarge(frame, lines.word, centre, y, kGoalWordScale, grey(frame, kInkGrey));
    y += text_height(font) * kGoalWordScale + kBannerGap;
    drawLarge(frame, lines.scorer, centre, y, kBannerLineScale, sideColour(frame, sides, banner.team));
    y += lineHeight + kBannerGap;
    drawLarge(frame, lines.score, centre, y, kBannerLineScale, grey(frame, kInkGrey));
}

void drawInstantReplayMark(BITMAP* frame) {
    drawInstantReplayMark(frame, kReplayHint);
}

void drawInstantReplayMark(BITMAP* frame, const char* line) {
    // The same sum as in drawLarge, so band and word agree: with a font 8 pixels wide, 49 * 3 =
    // 147, and a word centred on 16 + 73 = 89 starts at column 16 again.
    const int width = (text_length(font, "REPLAY") + 1) * kReplayWordScale;
    const int height = (text_height(font) + 1) * kReplayWordScale;
    darken(frame, kReplayMarkX - kTextBandPad, kReplayMarkY - kTextBandPad, kReplayMarkX + width + kTextBandPad,
           kReplayMarkY + height + kTextBandPad);
    drawLarge(frame, "REPLAY", kReplayMarkX + width / 2, kReplayMarkY, kReplayWordScale,
              makecol_depth(bitmap_color_depth(frame), 255, 220, 90));
    const int hintY = frame->h - kReplayHintInset;
    drawTextBand(frame, (frame->w - text_length(font, line)) / 2, hintY, text_length(font, line));
    drawCentred(frame, line, hintY, grey(frame, kInkGrey));
}

// "Red goals: 14:20  9:03", or that the side scored none.
static std::string goalsLine(const MatchStory& story, int team, const SideLooks& sides) {
    std::string line = sideName(sides, team) + " goals:";
    bool any = false;
    for (const GoalMoment& goal : story.goals()) {
        if (goal.team == team) {
            const ShownTime time = shownTime(goal.clock);
            // The sign of the seconds is dropped and a single digit gets a 0 in front: 9 and 3
            // give 9:03, -2 and -7 give -2:07.
            const std::string seconds = std::to_string(time.seconds < 0 ? -time.seconds : time.seconds);
            line += "  " + std::to_string(time.minutes) + ":" + (seconds.size() < 2 ? "0" : "") + seconds;
            any = true;
        }
    }
    return any ? line : line + "  none";
}

ResultStoryLines resultStoryLines(const MatchStory& story, int redScore, int blueScore, const SideLooks& sides,
                                  bool canWatch, const std::string& escapeTo) {
    // The values must stand in the order of ResultStoryLines' fields, which drawResultStory reads
    // by name. The R key is offered only when canWatch is true.
    return {scoreText(redScore, blueScore, sides), goalsLine(story, kRedTeam, sides), goalsLine(story, kBlueTeam, sides),
            "Shots " + std::to_string(story.shots(kRedTeam)) + " - " + std::to_string(story.shots(kBlueTeam)) +
                "     Possession " + std::to_string(story.possessionPercent(kRedTeam)) + "% - " +
                std::to_string(story.possessionPercent(kBlueTeam)) + "%",
            std::string("S: save the match   ") + (canWatch ? "R: watch it again   " : "") + "Esc: " + escapeTo};
}

void drawResultStory(BITMAP* frame, const ResultStoryLines& lines, const SideLooks& sides) {
    // Score, goals and figures are laid out downwards from the picture's lowest row, the keys
    // upwards from the frame's bottom, so another frame height changes the gap between them. At
    // 600 rows top is 415 + 12 = 427 and the keys stand at row 560.
    const int top = kResultPictureBottom + kStoryGap;
    const int bottom = frame->h - kKeysInset + text_height(font);
    darken(frame, 0, top - kTextBandPad, frame->w - 1, bottom + kTextBandPad);
    int y = top + kTextBandPad;
    drawLarge(frame, lines.score, frame->w / 2, y, kBannerLineScale, grey(frame, kInkGrey));
    y += text_height(font) * kBannerLineScale + kStoryGap;
    drawCentred(frame, lines.redGoals, y, sideColour(frame, sides, kRedTeam));
    y += kStoryLineStep;
    drawCentred(frame, lines.blueGoals, y, sideColour(frame, sides, kBlueTeam));
    y += kStoryLineStep + kTextBandPad;
    drawCentred(frame, lines.figures, y, grey(frame, kInkGrey));
    drawCentred(frame, lines.keys, frame->h - kKeysInset, grey(frame, kInkGrey));
}
