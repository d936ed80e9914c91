// What the player sees while aiming, in a real window: the ground line coloured by who is in
// the way, and an arc with its ground shadow and landing marker.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "tests/support/picture.h"

namespace {

using Rule = std::function<bool(picture::Rgb)>;

// A finger pressed at frame 30 and dragged by (dx, dy) pixels, still held when the shot is taken.
// A window run goes by the clock, and the camera eases onto the striker over a few seconds: the
// picture is taken once it has settled, however fast the frames came.
void Aiming(picture::Shot& shot, const std::string& scene, double dx, double dy) {
    static scratch::Dir scripts("aim-scripts");
    const auto script =
        scripts / (scene + std::to_string(dx) + "_" + std::to_string(dy) + ".jsonl");
    std::ofstream(script) << R"({"frame":30,"pointer":"down","x":300,"y":650})"
                          << "\n"
                          << R"({"frame":33,"pointer":"move","x":)" << 300 + dx / 2 << R"(,"y":)"
                          << 650 + dy / 2 << "}\n"
                          << R"({"frame":36,"pointer":"move","x":)" << 300 + dx << R"(,"y":)"
                          << 650 + dy << "}\n";
    shot.takeOnce(scene, 240, "--input " + script.string());
}

// Pixels of a box (window coordinates, origin bottom-left) that follow the rule.
int Count(const picture::Shot& shot, int x0, int y0, int x1, int y1, const Rule& rule) {
    int n = 0;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x)
            n += rule(shot.at(static_cast<float>(x), static_cast<float>(y)));
    }
    return n;
}

const Rule kLineGreen = [](picture::Rgb c) { return c.g > 200 && c.b > 110 && c.r < 150; };
const Rule kLineRed = [](picture::Rgb c) { return c.r > 180 && c.g < 140 && c.b < 140; };
const Rule kWhite = [](picture::Rgb c) { return c.r > 215 && c.g > 215 && c.b > 215; };
// The arc's ground shadow is a thin, faint darkening of the grass, and the edge smoothing blends
// it with its neighbours: anything clearly below the darker grass stripe (green about 140) counts.
const Rule kShadow = [](picture::Rgb c) { return c.g < 136 && c.r < 75; };

#define SKIP_WITHOUT_PICTURE(shot)                         \
    if (!(shot).skip.empty())                              \
        GTEST_SKIP() << (shot).skip;                       \
    ASSERT_TRUE((shot).failure.empty()) << (shot).failure; \
    ASSERT_TRUE((shot).ready())

TEST(AimPicture, StraightLineToATeammateIsGreen) {
    // Pulled straight down: the pass goes up the field to the teammate standing there.
    picture::Shot shot;
    Aiming(shot, "StrikerDemo", 0, -200);
    SKIP_WITHOUT_PICTURE(shot);
    // Between the striker (bottom) and the teammate (middle of the picture).
    EXPECT_GT(Count(shot, 255, 400, 285, 560, kLineGreen), 60);
    EXPECT_EQ(Count(shot, 255, 400, 285, 560, kLineRed), 0);
}

TEST(AimPicture, LineThroughAnOpponentIsRed) {
    // Pulled down and to the left: the pass goes up and right, through the opponent there.
    picture::Shot shot;
    Aiming(shot, "StrikerDemo", -100, -100);
    SKIP_WITHOUT_PICTURE(shot);
    EXPECT_GT(Count(shot, 280, 420, 320, 470, kLineRed), 40);
}

TEST(AimPicture, ArcHasAGroundShadowAndALandingMarker) {
    picture::Shot shot;
    Aiming(shot, "StrikerArcDemo", -150, -280);
    SKIP_WITHOUT_PICTURE(shot);
    // The white arc climbs high above the ground line, its dark shadow runs along the ground
    // below it, and the white ring marks where it comes down.
    EXPECT_GT(Count(shot, 200, 520, 420, 760, kWhite), 40) << "arc";
    EXPECT_GT(Count(shot, 250, 460, 330, 530, kShadow), 20) << "shadow";
    EXPECT_GT(Count(shot, 380, 600, 480, 700, kWhite), 20) << "marker";
}

}  // namespace
