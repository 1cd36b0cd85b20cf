// Far ball: a ball or home spot placed far beyond the pitch, as the mouse can put them, starts no chase.
#include "OutfieldFixture.h"

class FarBallTest : public OutfieldTest {};

struct FarCase {
    double ballX, ballY;
    double homeX, homeY;
};

// Nobody chases a ball farther from his home spot than an int reaches: the distance is only
// ever compared with the chase radius, so it is not converted to a whole number. The player
// keeps his target, or a random re-target puts it near his home spot.
TEST_F(FarBallTest, NothingFartherThanAnIntReachesIsChased) {
    const FarCase cases[] = {{3e9, 0, 170, 0},           {0, -3e9, 170, 0},
                             {-2.5e9, 2.5e9, 170, 0},    {1e300, -1e300, 170, 0},
                             {0, 0, -3e9, 3e9},          {-3e9, -1e9, 3e9, 1e9}};
    for (const FarCase& c : cases) {
        reset();
        setBall(c.ballX, c.ballY);
        Player* const p = player(5);
        p->homeSpot.x = c.homeX;
        p->homeSpot.y = c.homeY;
        const Vector before = p->target;
        p->chooseTarget(game->players);
        const bool kept = p->target.x == before.x && p->target.y == before.y;
        EXPECT_TRUE(kept || p->target.distance(p->homeSpot) < 200.0)
            << "ball " << c.ballX << ", " << c.ballY << " home " << c.homeX << ", " << c.homeY;
    }
}
