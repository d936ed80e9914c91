#include <gtest/gtest.h>

#include <fstream>

#include "striker_run.h"

namespace {

// The first play of a fresh game: the own keeper holds the ball at its feet. A slingshot pull
// straight down the screen must send the ball up the field to the teammate; one straight up
// sends it back over the own goal line. The keeper stands close to the edge of the field, where
// a ground contact once threw a forward kick back towards the own goal.
struct Pull {
    const char* name;
    double toY;  // the finger goes from y 400 to here (origin bottom-left)
    bool forward;
};

class OpeningPass : public ::testing::TestWithParam<Pull> {};

TEST_P(OpeningPass, GoesWhereTheSlingshotPoints) {
    const Pull pull = GetParam();
    const scratch::Dir dir("opening-pass");
    {
        std::ofstream script(dir / "input.jsonl");
        script << R"({"frame":200,"click":"MainMenu/startButton"})"
                  "\n"
               << R"({"frame":300,"pointer":"down","x":270,"y":400})"
                  "\n"
               << R"({"frame":310,"pointer":"move","x":270,"y":)" << pull.toY << "}\n"
               << R"({"frame":330,"pointer":"up","x":270,"y":)" << pull.toY << "}\n";
    }
    const ProgramRun r = runStriker("--headless --frames 440 --seed 3 --input " +
                                    (dir / "input.jsonl").string() + " --trace -");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Where the ball first went: out over the own goal line, or on up the field.
    bool outBehind = false;
    for (const auto& line : traceLines(r.out)) {
        if (line.value("event", "") == "endplay" && line["phase"] == "OutOfBounds")
            outBehind = line["pos"][2].get<double>() < -16.0;
    }
    EXPECT_EQ(outBehind, !pull.forward);
}

INSTANTIATE_TEST_SUITE_P(Striker, OpeningPass,
                         ::testing::Values(Pull{"DownTheScreen", 200, true},
                                           Pull{"UpTheScreen", 600, false}),
                         [](const ::testing::TestParamInfo<Pull>& p) {
                             return std::string(p.param.name);
                         });

}  // namespace
