// The screens in a real window (under Xvfb when there is no display): the consent question and
// pictures of the main menu, the in-game display while aiming and the settings screen (dimming the
// coin counter too).
#include <gtest/gtest.h>

#include <fstream>

#include "../app/program.h"
#include "../support/picture.h"
#include "../support/scratch.h"

namespace {

// Runs the game from its loading scene in a 540x960 window on `script`; the consent question
// was answered before unless `askConsent`.
struct WindowRun {
    std::string failure, skip;
    std::string trace;
    picture::Shot shot;
};

void runWindow(WindowRun& run, const scratch::Dir& dir, const std::string& script, int frames,
               bool askConsent = false) {
    if (!std::getenv("DISPLAY") && !picture::haveCommand("xvfb-run")) {
        run.skip = "no display and no xvfb-run to make one";
        return;
    }
    std::filesystem::create_directories(dir / "data");
    if (!askConsent && !std::filesystem::exists(dir / "data" / "settings.json"))
        std::ofstream(dir / "data" / "settings.json") << R"({"TesselConsent": 1})";
    std::ofstream(dir / "input.jsonl") << script;
    const auto png = dir / "shot.png";
    std::string command =
        "env ASAN_OPTIONS=detect_leaks=0 " + std::string(STRIKER_BINARY) + " --seed 5 --frames " +
        std::to_string(frames) + " --window 540x960 --screenshot " + png.string() + " --data-dir " +
        (dir / "data").string() + " --input " + (dir / "input.jsonl").string() + " --trace " +
        (dir / "trace.jsonl").string() + " > " + (dir / "log").string() + " 2>&1";
    if (!std::getenv("DISPLAY"))
        command = "xvfb-run -a -s '-screen 0 1024x1200x24' " + command;
    if (std::system(command.c_str()) != 0) {
        run.failure = "striker failed: " + readText(dir / "log");
        return;
    }
    run.trace = readText(dir / "trace.jsonl");
    auto loaded = eng::textures::loadPng(png, &run.failure);
    if (loaded)
        run.shot.image = std::move(*loaded);
}

#define SKIP_OR_FAIL(run)           \
    if (!(run).skip.empty())        \
        GTEST_SKIP() << (run).skip; \
    ASSERT_TRUE((run).failure.empty()) << (run).failure

bool greenish(picture::Rgb c) {
    return c.g > c.r + 40 && c.g > c.b + 20;
}

TEST(ScreensWindow, TheConsentQuestionIsAnsweredWithItsButtonsAndKept) {
    scratch::Dir dir("screens-consent");
    WindowRun first;
    runWindow(first, dir,
              // Frames last at least 1/60 s, so by frame 150 the start-up has long asked.
              R"({"frame":150,"click":"ConsentDialog/declineButton"})"
              "\n",
              170, true);
    SKIP_OR_FAIL(first);
    const auto dialogs = traceLines(first.trace);
    int declined = 0;
    for (const auto& l : dialogs)
        declined += l["event"] == "dialog" && l["name"] == "consent" && l["answer"] == "decline";
    EXPECT_EQ(declined, 1);
    const auto settings = nlohmann::json::parse(readText(dir / "data" / "settings.json"));
    EXPECT_EQ(settings["TesselConsent"], 0);

    WindowRun second;
    runWindow(second, dir, "", 40, true);
    SKIP_OR_FAIL(second);
    EXPECT_EQ(second.trace.find("\"dialog\""), std::string::npos);  // not asked again
}

TEST(ScreensWindow, MainMenuShowsItsStartButtonOverTheStadium) {
    scratch::Dir dir("screens-menu");
    WindowRun run;
    runWindow(run, dir, "", 140);
    SKIP_OR_FAIL(run);
    // The green start button low in the middle; the pitch shows around the menu.
    EXPECT_TRUE(greenish(run.shot.at(270, 130)));
    EXPECT_NE(run.trace.find(R"("open":"MainMenu")"), std::string::npos);
}

TEST(ScreensWindow, InGameDisplayWhileAimingShowsTheStageMarkers) {
    scratch::Dir dir("screens-aim");
    WindowRun run;
    runWindow(run, dir, R"({"frame":90,"click":"MainMenu/startButton"}
{"frame":130,"pointer":"down","x":270,"y":400}
{"frame":135,"pointer":"move","x":260,"y":330}
{"frame":140,"pointer":"move","x":250,"y":280}
)",
              150);
    SKIP_OR_FAIL(run);
    EXPECT_NE(run.trace.find(R"("open":"InGameUI")"), std::string::npos);
    // The tutorial asks for two goals: two grey balls (nothing scored yet) centred in the row
    // at the top, above the play; this is the left one.
    const picture::Rgb marker = run.shot.at(230, 915);
    EXPECT_LT(std::abs(marker.r - marker.g), 30);
    EXPECT_LT(std::abs(marker.g - marker.b), 30);
    EXPECT_GT(marker.r, 50);
}

TEST(ScreensWindow, SettingsScreenShowsItsSwitchesOn) {
    scratch::Dir dir("screens-settings");
    // A development run passes the tutorial, so the menu shows its settings button.
    std::ofstream(dir / "pass.jsonl") << R"({"frame":100,"click":"GameUI/debugButton"}
{"frame":130,"click":"DebugMenu/NextLevel"}
)";
    ProgramRun dev =
        runStriker("--headless --dev --frames 160 --data-dir " + (dir / "data").string() +
                   " --input " + (dir / "pass.jsonl").string());
    ASSERT_EQ(dev.exitCode, 0) << dev.err;
    WindowRun run;
    runWindow(run, dir,
              R"({"frame":90,"click":"MainMenu/settingButton"})"
              "\n",
              140);
    SKIP_OR_FAIL(run);
    EXPECT_NE(run.trace.find(R"("open":"SettingController")"), std::string::npos);
    // The sound switch is on (green) on the dark panel.
    EXPECT_TRUE(greenish(run.shot.at(360, 600)));
    const picture::Rgb panel = run.shot.at(100, 480);
    EXPECT_LT(panel.r + panel.g + panel.b, 200);
    // The dialog's dim covers the coin counter too: its coin reads dark, not bright gold
    // (rows count from the bottom).
    const picture::Rgb coin = run.shot.at(372, 898);
    EXPECT_LT(coin.r, 190) << int(coin.r) << "," << int(coin.g) << "," << int(coin.b);
}

}  // namespace
