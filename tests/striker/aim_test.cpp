// The slingshot rules as a player meets them: scripted drags on the striker fixture scenes and
// the shot each release makes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "striker_run.h"

namespace {

constexpr double kAny = std::numeric_limits<double>::quiet_NaN();

struct AimCase {
    const char* name;
    const char* scene;
    const char* window;
    std::vector<Touch> touches;
    double pull, charge, angle;
    bool kicked;
};

// A press at (x, y), a drag by (dx, dy) and a release.
std::vector<Touch> Drag(double x, double y, double dx, double dy, int at = 40) {
    return {{at, "down", x, y}, {at + 2, "move", x + dx, y + dy}, {at + 12, "up", x + dx, y + dy}};
}

// On 540 x 960 one pixel pulls 1920 / 960 x 540 / 960 x 0.06 = 0.0675.
constexpr double kPerPixel = 0.0675;

const AimCase kCases[] = {
    {"PressAndReleaseInPlaceShootsNothing", "StrikerDemo", "540x960", Drag(270, 400, 0, 0), 0, 0, 0,
     false},
    // The float nearest 0.5 / 0.03375 pulls exactly 0.5 on a 1080 x 1920 screen.
    {"PullOfExactlyHalfIsShort", "StrikerDemo", "1080x1920", Drag(540, 0, 0, 14.814815521240234),
     0.5, 0, 0, false},
    {"PullJustOverHalfAims", "StrikerDemo", "1080x1920", Drag(540, 0, 0, 15), 0.50625, 1, 0, true},
    {"HundredPixelsOnFullHdPortrait", "StrikerDemo", "1080x1920", Drag(540, 1000, 0, -100), 3.375,
     1, 0, true},
    {"SameShareOfSmallerScreenPullsTheSame", "StrikerDemo", "540x960", Drag(270, 500, 0, -50),
     3.375, 1, 0, true},
    {"PullIsCappedAtTheStrikersStrength", "StrikerDemo", "540x960", Drag(270, 800, 0, -600), 10, 1,
     0, true},
    {"ArcModePullUpToSixStaysOnTheGround", "StrikerArcDemo", "540x960",
     Drag(270, 500, 0, -5.9 / kPerPixel), 5.9, 0.85, 0, true},
    {"ArcModePullOfEightLiftsTwentyTwoAndAHalfDegrees", "StrikerArcDemo", "540x960",
     Drag(270, 500, 0, -8 / kPerPixel), 8, 0.865, 22.5, true},
    {"ArcModeFullPullIsFortyFiveDegrees", "StrikerArcDemo", "540x960", Drag(270, 700, 0, -400), 10,
     1, 45, true},
    // The arc tutorial waits for its hint (0.5 s) before a press counts.
    {"ArcTutorialRefusesTwentyDegreesOrLess", "StrikerArcTutorial", "540x960",
     Drag(270, 500, 0, -7.7 / kPerPixel, 60), 7.7, 0, 19.125, false},
    {"ArcTutorialKicksAboveTwentyDegrees", "StrikerArcTutorial", "540x960",
     Drag(270, 500, 0, -8.5 / kPerPixel, 60), 8.5, 0.89875, 28.125, true},
    // Back from 8.1 to 2.025: below 30 % of strength 10 and below the last pull.
    {"PullingBackBelowThirtyPercentCancels",
     "StrikerDemo",
     "540x960",
     {{40, "down", 270, 500}, {42, "move", 270, 380}, {48, "move", 270, 470}, {54, "up", 270, 470}},
     2.025,
     0,
     0,
     false},
    // After a cancel the aim comes back once the pull passes 30 % again.
    {"CancelledAimReturnsAboveThirtyPercent",
     "StrikerDemo",
     "540x960",
     {{40, "down", 270, 500},
      {42, "move", 270, 380},
      {48, "move", 270, 470},
      {52, "move", 270, 440},
      {58, "up", 270, 440}},
     4.05,
     1,
     0,
     true},
};

class AimRules : public ::testing::TestWithParam<AimCase> {};

void ExpectNear(const nlohmann::json& value, double expected, const char* what) {
    if (std::isnan(expected))
        return;
    ASSERT_TRUE(value.is_number()) << what;
    EXPECT_NEAR(value.get<double>(), expected, 1e-3) << what;
}

TEST_P(AimRules, ReleaseMakesTheExpectedShot) {
    const AimCase& c = GetParam();
    const StrikerRun run = playStriker(c.scene, c.touches, c.touches.back().frame + 20, c.window);
    ASSERT_EQ(run.program.exitCode, 0) << run.program.err;
    const auto shots = run.events("shot");
    ASSERT_EQ(shots.size(), 1u);
    const auto& shot = shots.front();
    ExpectNear(shot["pull"], c.pull, "pull");
    ExpectNear(shot["charge"], c.charge, "charge");
    ExpectNear(shot["angle"], c.angle, "angle");
    EXPECT_EQ(shot["kicked"], c.kicked);
    EXPECT_EQ(shot["arc"], c.kicked && c.angle > 0);
    if (c.pull == 0.5) {
        EXPECT_EQ(shot["pull"].get<double>(), 0.5) << "the drag must pull exactly 0.5";
    }

    const auto& ball = run.dump["ball"];
    EXPECT_EQ(ball["rolling"], c.kicked);
    if (c.kicked) {
        EXPECT_EQ(ball["holder"], nullptr);
    } else {
        EXPECT_EQ(ball["holder"], "Friendly");
    }
    EXPECT_EQ(run.dump["Var"]["FIRST_ENTER"], false);
}

INSTANTIATE_TEST_SUITE_P(Striker, AimRules, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<AimCase>& param) {
                             return std::string(param.param.name);
                         });

TEST(AimRules, ReleaseWithoutAimDribblesOnOrHoldsInTheArcTutorial) {
    // A striker that may move runs on with the ball spinning at its feet; in the arc tutorial
    // it keeps the ball still and the hint comes back.
    const StrikerRun free = playStriker("StrikerDemo", Drag(270, 400, 0, 0), 80);
    EXPECT_EQ(free.dump["ball"]["constraints"], 110);  // spinning about its own x axis only
    const StrikerRun tutorial =
        playStriker("StrikerArcTutorial", Drag(270, 500, 0, -7.7 / kPerPixel, 60), 100);
    EXPECT_EQ(tutorial.dump["ball"]["constraints"], 126);  // frozen
    EXPECT_EQ(tutorial.dump["Var"]["SHOW_TUTORIAL"], true);
}

TEST(AimRules, SlowMotionWhileTheFingerIsDown) {
    // A full pull held for a second: the first-frame sound of the press and the tension sounds
    // of the pull, then the kick.
    const StrikerRun run = playStriker("StrikerDemo",
                                       {{40, "down", 270, 600},
                                        {42, "move", 270, 500},
                                        {46, "move", 270, 400},
                                        {100, "up", 270, 400}},
                                       120);
    std::vector<std::string> clips;
    for (const auto& s : run.events("sound"))
        clips.push_back(s["clip"]);
    ASSERT_GE(clips.size(), 3u);
    EXPECT_EQ(clips[0], "timeSlowDown");
    EXPECT_EQ(clips[1], "tension");
    const auto roll = run.events("phase");
    ASSERT_FALSE(roll.empty());
    EXPECT_EQ(roll.back()["value"], "Roll");
    // The kick waits 0.1 s of game time after the release, stretched while the game speeds up
    // again from 0.2.
    EXPECT_GT(roll.back()["frame"].get<int>(), 100 + 6);
}

}  // namespace

namespace {

TEST(AimRules, PressHeldThroughTheShotAimsAsSoonAsTheNextStrikerHasTheBall) {
    // The first pass goes to the teammate up the field; the finger comes down again while the
    // kick is still under way and stays down until the teammate has the ball.
    const StrikerRun run = playStriker("StrikerDemo",
                                       {{40, "down", 270, 500},
                                        {42, "move", 270, 380},
                                        {54, "up", 270, 380},
                                        {58, "down", 270, 500},
                                        {220, "move", 270, 380},
                                        {232, "up", 270, 380}},
                                       260);
    ASSERT_EQ(run.program.exitCode, 0) << run.program.err;
    const auto shots = run.events("shot");
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(shots[1]["kicked"], true);
    EXPECT_NEAR(shots[1]["pull"].get<double>(), 8.1, 1e-3);
    EXPECT_EQ(run.dump["ball"]["previousController"], "FriendlyAhead");
    EXPECT_EQ(run.dump["ball"]["rolling"], true);
}

}  // namespace

namespace {

TEST(AimRules, TheTapOnTheStartButtonIsNoAimAndTheFirstTouchStartsThePlay) {
    // The start button sits at the bottom of the menu; the tap lifts in the frame that lets the
    // striker aim.
    const StrikerRun tap = playStriker("Game", {{60, "down", 270, 130}, {63, "up", 270, 130}}, 120);
    ASSERT_EQ(tap.program.exitCode, 0) << tap.program.err;
    ASSERT_FALSE(tap.events("phase").empty());
    EXPECT_EQ(tap.dump["GameLogic"]["GamePhase"], "Aim");
    EXPECT_TRUE(tap.events("shot").empty());
    EXPECT_EQ(tap.dump["GameLogic"]["playing"], false);

    const StrikerRun play = playStriker("Game",
                                        {{60, "down", 270, 130},
                                         {63, "up", 270, 130},
                                         {100, "down", 270, 400},
                                         {102, "move", 270, 300},
                                         {110, "up", 270, 300}},
                                        140);
    ASSERT_EQ(play.events("shot").size(), 1u);
    EXPECT_EQ(play.events("shot")[0]["kicked"], true);
    EXPECT_EQ(play.dump["GameLogic"]["playing"], true);
}

}  // namespace
