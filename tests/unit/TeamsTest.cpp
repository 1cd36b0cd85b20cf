// Teams: every pair of sides contrasts, with full colour vision and with each common colour blindness.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "teams/Teams.h"

namespace {

// The enum value is used unchecked as an index, so the names must follow the order of Vision's
// enumerators, and a new vision needs a name here.
const char* visionName(Vision vision) {
    static const char* const kNames[] = {"full colour vision", "protanopia", "deuteranopia", "tritanopia"};
    return kNames[static_cast<int>(vision)];
}

// The distances themselves: known colours, and a red and a green that only a colour-blind eye confuses.
TEST(TeamsTest, ColourDistancesMatchKnownValuesAndColourBlindness) {
    EXPECT_NEAR(colourDistance({0, 0, 0}, {255, 255, 255}, Vision::Full), 100.0, 0.01);
    // This fits straight-line distance in CIELAB: pure red lies near L 53.2, a 80.1, b 67.2, and
    // the root of the summed squares is about 117.3.
    EXPECT_NEAR(colourDistance({255, 0, 0}, {0, 0, 0}, Vision::Full), 117.3, 0.5);
    const Rgb red{200, 60, 40};
    const Rgb green{90, 110, 40};
    const double full = colourDistance(red, green, Vision::Full);
    EXPECT_GT(full, 40.0);
    // The limits are fractions of the full-vision distance, which the check above keeps large
    // enough for the drop to mean something.
    EXPECT_LT(colourDistance(red, green, Vision::Deuteranopia), full / 3);
    EXPECT_LT(colourDistance(red, green, Vision::Protanopia), full / 2);
    // Blue and green run together for a tritanope.
    EXPECT_LT(colourDistance({60, 130, 170}, {40, 140, 100}, Vision::Tritanopia),
              colourDistance({60, 130, 170}, {40, 140, 100}, Vision::Full) / 2);
}

TEST(TeamsTest, EveryPairOfSidesContrastsInEveryVision) {
    for (int red = 0; red < kTeamCount; ++red) {
        for (int blue = 0; blue < kTeamCount; ++blue) {
            // Both orders of a pair are tried, since blue is the side that changes kit and a swap
            // can bring out other shirts.
            if (red == blue) {
                continue;
            }
            const MatchKits kits = kitsFor(red, blue);
            for (const Vision vision : kVisions) {
                // Blue's away kit must pass as well, so a new team has to contrast with every
                // opponent in whichever kit is chosen.
                EXPECT_GE(colourDistance(kits.red->shirt, kits.blue->shirt, vision), kLeastShirtDistance)
                    << kTeams[red].name << " against " << kTeams[blue].name << (kits.blueInAway ? " (away kit)" : "")
                    << ", " << visionName(vision);
            }
        }
    }
}

TEST(TeamsTest, TheDesignedPairWearsItsOwnKitsAndAClashTheAwayKit) {
    const MatchKits designed = kitsFor(kDesignedRedTeam, kDesignedBlueTeam);
    EXPECT_FALSE(designed.blueInAway);
    EXPECT_EQ(designed.red->shirt.r, 214);
    EXPECT_EQ(designed.blue->shirt.b, 230);
    int clashes = 0;
    for (int red = 0; red < kTeamCount; ++red) {
        for (int blue = 0; blue < kTeamCount; ++blue) {
            const MatchKits kits = kitsFor(red, blue);
            EXPECT_EQ(kits.blueInAway, !contrasts(kTeams[red].home, kTeams[blue].home));
            // Addresses are compared, so kitsFor must point into kTeams and not at copies.
            EXPECT_EQ(kits.blue, kits.blueInAway ? &kTeams[blue].away : &kTeams[blue].home);
            // A team meeting itself goes through the checks above but is not counted as a clash.
            clashes += red != blue && kits.blueInAway ? 1 : 0;
        }
    }
    EXPECT_GT(clashes, 0) << "no pair of teams needs an away kit";
    std::set<std::string> names;
    for (const Team& team : kTeams) {
        // The set holds std::string, so equal text counts as a duplicate even at different
        // addresses.
        EXPECT_TRUE(names.insert(team.name).second) << team.name;
        EXPECT_TRUE(contrasts(team.home, team.away)) << team.name << ": its two kits look alike";
    }
    EXPECT_GE(kTeamCount, 8);
}

}  // namespace
