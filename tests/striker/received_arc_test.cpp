// A teammate who took a pass faces up the field and keeps turning back towards that heading
// while it holds the ball. A wide arc it is aimed into still leaves along the heading the aim
// showed: the ball comes down at the landing marker, not somewhere nearer the straight line.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/results/program_play.h"

namespace {

struct Drag {
    double dx, dy;  // pixels on 540 x 960, away from where the ball should go
};

std::string Aim(int frame, Drag d) {
    std::string s;
    auto line = [&](int f, const char* kind, double x, double y) {
        s += nlohmann::json{{"frame", f}, {"pointer", kind}, {"x", x}, {"y", y}}.dump() + "\n";
    };
    line(frame, "down", 270, 500);
    for (int i = 1; i <= 10; ++i)
        line(frame + i, "move", 270 + d.dx * i / 10, 500 + d.dy * i / 10);
    line(frame + 40, "up", 270 + d.dx, 500 + d.dy);
    return s;
}

class ReceivedArc : public ::testing::TestWithParam<Drag> {};

TEST_P(ReceivedArc, ComesDownAtTheMarker) {
    results::Start start;
    start.save.tutorialPassed = true;
    start.save.match = 3;  // arcs, past their tutorial
    start.level = "FixtureReceiver";
    start.stages = {"FixtureReceiver"};
    start.repeat = 3;
    // The keeper's opening pass along the ground to the receiver straight ahead, then the arc.
    const std::string script =
        results::click(100, "MainMenu/startButton") + Aim(300, {0, -75}) + Aim(425, GetParam());
    const results::Played p = results::play(start, script, 800);
    std::vector<nlohmann::json> shots, landings;
    for (const auto& l : p.trace) {
        if (l["event"] == "shot")
            shots.push_back(l);
        if (l["event"] == "balllanding" && shots.size() == 2)
            landings.push_back(l);
    }
    ASSERT_EQ(shots.size(), 2u) << p.err;
    const auto& marker = shots[1]["marker"];
    ASSERT_TRUE(marker.is_array()) << shots[1].dump();
    ASSERT_FALSE(landings.empty());
    const auto& pos = landings.front()["pos"];
    const double dx = pos[0].get<double>() - marker[0].get<double>();
    const double dz = pos[2].get<double>() - marker[1].get<double>();
    // The ball sits at the striker's feet, which still turn a little under it while the kick
    // winds up: it comes down within a ball's width or two of the marker.
    EXPECT_LT(std::hypot(dx, dz), 1.0) << "marker " << marker.dump() << " touchdown " << pos.dump();
}

// Up the field to the left and to the right at about 45 degrees, and a narrower one.
INSTANTIATE_TEST_SUITE_P(Striker, ReceivedArc,
                         ::testing::Values(Drag{-60, -108}, Drag{60, -108}, Drag{-35, -120}));

}  // namespace
