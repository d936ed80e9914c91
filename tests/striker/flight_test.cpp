// The arc the aim line predicts is the arc the ball flies: its first touchdown lies where the
// landing marker showed it.
#include <gtest/gtest.h>

#include <cmath>

#include "striker_run.h"

namespace {

struct Throw {
    double dx, dy;  // the drag in pixels on 540 x 960
};

class ArcPrediction : public ::testing::TestWithParam<Throw> {};

TEST_P(ArcPrediction, BallComesDownAtTheMarker) {
    const Throw t = GetParam();
    const StrikerRun run = playStriker("StrikerArcDemo",
                                       {{40, "down", 300, 700},
                                        {42, "move", 300 + t.dx / 2, 700 + t.dy / 2},
                                        {46, "move", 300 + t.dx, 700 + t.dy},
                                        {100, "up", 300 + t.dx, 700 + t.dy}},
                                       400);
    ASSERT_EQ(run.program.exitCode, 0) << run.program.err;
    const auto shots = run.events("shot");
    ASSERT_EQ(shots.size(), 1u);
    const auto& marker = shots[0]["marker"];
    ASSERT_TRUE(marker.is_array()) << shots[0].dump();
    const auto landings = run.events("balllanding");
    ASSERT_FALSE(landings.empty());
    const auto& pos = landings.front()["pos"];
    const double dx = pos[0].get<double>() - marker[0].get<double>();
    const double dz = pos[2].get<double>() - marker[1].get<double>();
    // The touchdown is seen on the first contact step, a fraction of a step late.
    EXPECT_LT(std::hypot(dx, dz), 0.4) << "marker " << marker.dump() << " touchdown " << pos.dump();
}

// Straight up the field at three elevations, and two diagonals.
INSTANTIATE_TEST_SUITE_P(Striker, ArcPrediction,
                         ::testing::Values(Throw{-70, -110}, Throw{0, -9.2 / 0.0675},
                                           Throw{0, -300}, Throw{-150, -260}, Throw{120, -250}));

}  // namespace
