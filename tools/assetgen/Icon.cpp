// Icon: a disc of striped grass with a white rim, a kicking red player and the ball.
#include "Icon.h"

#include "Figure.h"
#include "Props.h"
#include "render/PictureLayout.h"

// The icon is built in layers, back to front: the grass disc, then the player, then the ball, each
// pasted over what is already there. Clear pixels of a layer let the ones below show through.
static constexpr Colour kGrassLight{74, 160, 60};
static constexpr Colour kGrassDark{58, 138, 48};
static constexpr Colour kRim{250, 250, 250};
static constexpr Colour kEdge{28, 22, 30};
static constexpr double kDiscRadius = 30.5;
static constexpr double kRimWidth = 2.5;
static constexpr int kStripeWidth = 8;

static Image grassDisc() {
    Image disc(kIconSize, kIconSize);
    // With 64 pixels the middle falls between columns 31 and 32, at 31.5, which keeps the disc
    // symmetrical.
    const double centre = (kIconSize - 1) / 2.0;
    for (int y = 0; y < kIconSize; ++y) {
        for (int x = 0; x < kIconSize; ++x) {
            const double dx = x - centre;
            const double dy = y - centre;
            const double r2 = dx * dx + dy * dy;
            if (r2 > kDiscRadius * kDiscRadius) {
                continue;
            }
            // Squared distances avoid a root; the rim covers distances above 28 up to 30.5.
            const bool rim = r2 > (kDiscRadius - kRimWidth) * (kDiscRadius - kRimWidth);
            const bool darkStripe = (x / kStripeWidth) % 2 == 1;
            disc.set(x, y, rim ? kRim : darkStripe ? kGrassDark : kGrassLight);
        }
    }
    return disc.outlined(kEdge, 1).trimmed();
}

Image iconPicture() {
    Image icon(kIconSize, kIconSize);
    icon.paste(grassDisc(), 0, 0);
    // Frames face left, so mirroring turns the kick to the right, towards the ball. Trimming makes
    // the height that of the figure itself, which puts its lowest row at 57.
    const Image figure = playerFrame(redKit(), kKickingFrame).mirrored().trimmed();
    icon.paste(figure, 14, kIconSize - 6 - figure.height());
    const Image ball = ballPicture().trimmed().enlarged(2);
    icon.paste(ball, 40, 36);
    return icon;
}
