// Teams: the clubs and their kits, and the colour difference as seen with full and with colour-blind vision.
#include "teams/Teams.h"

#include <algorithm>
#include <cmath>

// Holds the clubs' kits and chooses what two sides wear, by measuring how far apart their shirts
// look. A colour goes from its 0 to 255 channels to linear light, through a simulation of the
// viewer's vision, and on to Lab, where plain distance stands for visible difference. kitsFor asks
// contrasts, which repeats that measurement for the listed visions, and sends blue out in its away
// kit if one of them falls short. The remaining functions tell the designed pair from the others
// and name the kit pictures.
static constexpr Rgb kWhite{244, 244, 244};
static constexpr Rgb kTrimWhite{250, 250, 250};
static constexpr Rgb kDarkHair{74, 42, 22};
static constexpr Rgb kFairHair{206, 150, 46};
static constexpr Rgb kBlackHair{30, 24, 20};

// A team's number is its place here and also goes into its picture names, so reordering rows would
// pair clubs with other clubs' pictures. Colours run shirt, trim, shorts, socks, hair, home kit
// first. With fewer rows than kTeamCount, the rest would have a null name and black kits.
const Team kTeams[kTeamCount] = {
    {"Reds", {{214, 36, 36}, kTrimWhite, kWhite, {214, 36, 36}, kDarkHair},
     {kWhite, {214, 36, 36}, {214, 36, 36}, kWhite, kDarkHair}},
    {"Blues", {{40, 96, 230}, kTrimWhite, {24, 36, 104}, kWhite, kFairHair},
     {{250, 210, 40}, {24, 36, 104}, {24, 36, 104}, {250, 210, 40}, kFairHair}},
    {"Gorse Moor", {{246, 196, 30}, {20, 20, 20}, {20, 20, 20}, {246, 196, 30}, kDarkHair},
     {{26, 26, 30}, {246, 196, 30}, {26, 26, 30}, {26, 26, 30}, kDarkHair}},
    {"Fern Hollow", {{26, 130, 56}, kTrimWhite, kWhite, {26, 130, 56}, kBlackHair},
     {kWhite, {26, 130, 56}, {26, 130, 56}, kWhite, kBlackHair}},
    {"Saltmere", {kWhite, {20, 30, 90}, {20, 30, 90}, kWhite, kFairHair},
     {{236, 110, 20}, kTrimWhite, {20, 20, 20}, {236, 110, 20}, kFairHair}},
    {"Quillbridge", {{28, 28, 32}, kTrimWhite, kWhite, {28, 28, 32}, kDarkHair},
     {{150, 220, 240}, {28, 28, 32}, {28, 28, 32}, {150, 220, 240}, kDarkHair}},
    {"Bracken Fold", {{118, 44, 160}, {246, 196, 30}, kWhite, {118, 44, 160}, kBlackHair},
     {{246, 196, 30}, {118, 44, 160}, {118, 44, 160}, {246, 196, 30}, kBlackHair}},
    {"Copperlea", {{236, 110, 20}, {20, 20, 20}, {20, 20, 20}, {236, 110, 20}, kFairHair},
     {{20, 60, 60}, {236, 110, 20}, {20, 60, 60}, {20, 60, 60}, kFairHair}},
    {"Windle Cross", {{130, 190, 240}, kTrimWhite, {20, 30, 90}, kWhite, kDarkHair},
     {{120, 20, 40}, {130, 190, 240}, {120, 20, 40}, {120, 20, 40}, kDarkHair}},
    {"Harrowgate Mill", {{120, 20, 40}, {130, 190, 240}, kWhite, {120, 20, 40}, kBlackHair},
     {{130, 190, 240}, {120, 20, 40}, {120, 20, 40}, {130, 190, 240}, kBlackHair}},
};

// kitsFor indexes kTeams without a check, so numbers from outside need this test first.
bool isTeam(int team) {
    return team >= 0 && team < kTeamCount;
}

namespace {

struct Linear {
    double r, g, b;
};

// Undoes the sRGB curve: channels 0 to 10 take the straight part (10 gives about 0.003), higher
// ones the power, and 255 gives 1.
double linearOf(int channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The colour blindnesses at full severity, as 3x3 matrices over linear RGB (Machado, Oliveira and
// Fernandes, 2009).
constexpr double kSimulations[][3][3] = {
    {{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}},
    {{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}},
    {{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}},
};

Linear seenAs(Rgb colour, Vision vision) {
    const Linear c{linearOf(colour.r), linearOf(colour.g), linearOf(colour.b)};
    if (vision == Vision::Full) {
        return c;
    }
    // Full vision has no matrix, hence the minus 1; the matrices must stay in the order of
    // Vision's other values.
    const auto& m = kSimulations[static_cast<int>(vision) - 1];
    // Negative weights can push a strong colour out of range: pure blue gives -0.204868 for red in
    // the first matrix, which becomes 0.
    const auto row = [&c](const double (&w)[3]) { return std::clamp(w[0] * c.r + w[1] * c.g + w[2] * c.b, 0.0, 1.0); };
    return {row(m[0]), row(m[1]), row(m[2])};
}

struct Lab {
    double l, a, b;
};

// The cube root and the straight line meet at t = (6/29)^3, where both give 6/29, so the curve has
// no jump.
double labCurve(double t) {
    constexpr double kDelta = 6.0 / 29.0;
    return t > kDelta * kDelta * kDelta ? std::cbrt(t) : t / (3 * kDelta * kDelta) + 4.0 / 29.0;
}

// Through CIE XYZ with the D65 white.
Lab labOf(const Linear& c) {
    // Dividing by the white point brings white to about 1 on x, y and z, so its l is 100 and its a
    // and b are near 0.
    const double x = (0.4124 * c.r + 0.3576 * c.g + 0.1805 * c.b) / 0.95047;
    const double y = 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b;
    const double z = (0.0193 * c.r + 0.1192 * c.g + 0.9505 * c.b) / 1.08883;
    return {116 * labCurve(y) - 16, 500 * (labCurve(x) - labCurve(y)), 200 * (labCurve(y) - labCurve(z))};
}

}  // namespace

double colourDistance(Rgb a, Rgb b, Vision vision) {
    const Lab p = labOf(seenAs(a, vision));
    const Lab q = labOf(seenAs(b, vision));
    return std::sqrt((p.l - q.l) * (p.l - q.l) + (p.a - q.a) * (p.a - q.a) + (p.b - q.b) * (p.b - q.b));
}

bool contrasts(const Kit& a, const Kit& b) {
    return std::all_of(std::begin(kVisions), std::end(kVisions),
                       [&](Vision vision) { return colourDistance(a.shirt, b.shirt, vision) >= kLeastShirtDistance; });
}

// Red keeps its home kit in every case. A team playing itself has a shirt distance of 0, so blue
// changes. The pointers lead into kTeams and need no freeing.
MatchKits kitsFor(int redTeam, int blueTeam) {
    const Team& red = kTeams[redTeam];
    const Team& blue = kTeams[blueTeam];
    const bool clash = !contrasts(red.home, blue.home);
    return {&red.home, clash ? &blue.away : &blue.home, clash};
}

// The order counts: team 1 as red against team 0 as blue is not the designed pair.
bool isDesignedPair(int redTeam, int blueTeam) {
    return redTeam == kDesignedRedTeam && blueTeam == kDesignedBlueTeam;
}

bool hasKitStrip(int team, bool away) {
    return away || (team != kDesignedRedTeam && team != kDesignedBlueTeam);
}

// Builds a name even where no picture exists, such as team 0 at home, so ask hasKitStrip first.
std::string kitStripName(int team, bool away) {
    return "kit-" + std::to_string(team) + (away ? "-away.bmp" : "-home.bmp");
}
