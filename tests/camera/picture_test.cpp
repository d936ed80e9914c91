// What a player sees: the start view, an aim with a wide drag, and a goal framing, each taken
// from the real program in a window (under Xvfb when there is no display).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "../support/picture.h"

namespace {

struct Picture {
    std::optional<scratch::Dir> dir;  // the shot, its dump, script, log and data folder
    std::string skip;
    std::string failure;
    eng::Texture image;
    nlohmann::json camera;

    // Runs `scene` for `frames` with an optional input script and keeps the last frame and the
    // camera's part of the state dump.
    void take(const std::string& name, const std::string& scene, int frames,
              const std::string& input = "") {
        dir.emplace("camera-" + name);
        const auto shot = *dir / (name + ".png");
        std::string args = "--dump-state " + (*dir / "dump.json").string();
        if (!input.empty()) {
            std::ofstream(*dir / "input.jsonl") << input;
            args += " --input " + (*dir / "input.jsonl").string();
        }
        failure = picture::take(scene, frames, shot, skip, args);
        if (!failure.empty() || !skip.empty())
            return;
        auto loaded = eng::textures::loadPng(shot, &failure);
        if (loaded)
            image = std::move(*loaded);
        std::ifstream dump(*dir / "dump.json");
        camera = nlohmann::json::parse(dump)["camera"];
    }

    // Share of the pixels of a band of rows that are of a kind.
    template <class Kind>
    float share(Kind kind, float fromY, float toY) const {
        const int rows =
            static_cast<int>(toY * image.height) - static_cast<int>(fromY * image.height);
        return static_cast<float>(find(kind, fromY, toY).count) / (rows * image.width);
    }

    // Where pixels of a kind lie on screen, as fractions of the width and height from the
    // bottom-left corner.
    struct Spot {
        int count = 0;
        float x = 0, y = 0;
    };
    template <class Kind>
    Spot find(Kind kind, float fromY = 0.0f, float toY = 1.0f) const {
        Spot s;
        double sx = 0, sy = 0;
        for (int y = static_cast<int>(fromY * image.height);
             y < static_cast<int>(toY * image.height); ++y) {
            for (int x = 0; x < image.width; ++x) {
                const std::uint8_t* p = const_cast<eng::Texture&>(image).pixel(x, y);
                if (kind(p[0], p[1], p[2])) {
                    ++s.count;
                    sx += x;
                    sy += y;
                }
            }
        }
        if (s.count > 0) {
            s.x = static_cast<float>(sx / s.count / image.width);
            s.y = static_cast<float>(sy / s.count / image.height);
        }
        return s;
    }
};

bool shirtBlue(int r, int g, int b) {
    return b > 150 && r < 110 && b - g > 40;
}
bool white(int r, int g, int b) {
    return r > 225 && g > 225 && b > 225;
}
bool grass(int r, int g, int b) {
    return g > 120 && g > r + 40 && g > b + 40;
}

#define TAKE_OR_SKIP(pic, ...)                       \
    pic.take(__VA_ARGS__);                           \
    if (!pic.skip.empty())                           \
        GTEST_SKIP() << pic.skip;                    \
    ASSERT_TRUE(pic.failure.empty()) << pic.failure; \
    ASSERT_GT(pic.image.width, 0)

// The play's start view: high behind the striker, looking up a field that fills the picture.
TEST(CameraPicture, StartViewLooksUpTheFieldFromBehindTheStriker) {
    Picture start;
    TAKE_OR_SKIP(start, "start", "StrikerDemo", 20);
    EXPECT_EQ(start.camera["fov"], 60.0f);
    // The striker stands in the lower half, in the middle.
    const auto striker = start.find(shirtBlue, 0.0f, 0.5f);
    EXPECT_GT(striker.count, 300);
    EXPECT_NEAR(striker.x, 0.5f, 0.05f);
    // Grass all the way up the lower part of the picture; the far end of the field stays below
    // the top edge.
    EXPECT_GT(start.share(grass, 0.0f, 0.5f), 0.85f);
    EXPECT_LT(start.share(grass, 0.95f, 1.0f), 0.2f);
}

// Dragging down and to the left aims up and to the right: the view widens and slides towards
// the shot, so the striker moves left in the picture and the aim line runs out to the right.
TEST(CameraPicture, WideDragTurnsTheViewTowardsTheShotAndWidensIt) {
    Picture aim;
    TAKE_OR_SKIP(aim, "aim", "StrikerDemo", 100,
                 "{\"frame\":30,\"pointer\":\"down\",\"x\":270,\"y\":500}\n"
                 "{\"frame\":35,\"pointer\":\"move\",\"x\":240,\"y\":420}\n"
                 "{\"frame\":40,\"pointer\":\"move\",\"x\":120,\"y\":200}\n"
                 "{\"frame\":45,\"pointer\":\"move\",\"x\":60,\"y\":100}\n");
    EXPECT_GT(aim.camera["fov"].get<float>(), 62.0f);
    EXPECT_LE(aim.camera["fov"].get<float>(), 75.0f);
    const auto striker = aim.find(shirtBlue, 0.0f, 0.45f);
    EXPECT_GT(striker.count, 300);
    EXPECT_LT(striker.x, 0.4f);
    const auto line = aim.find(white);
    EXPECT_GT(line.count, 1000);
    EXPECT_GT(line.x, striker.x + 0.1f);
    EXPECT_GT(line.y, striker.y);
}

// A goal whose scorer was off screen: the scorer is brought before the goal and framed in the
// middle of the picture, the goal frame behind and above it.
TEST(CameraPicture, GoalFramesTheCelebratingScorerBeforeTheGoal) {
    Picture goal;
    TAKE_OR_SKIP(goal, "goal", "CameraDemo", 215);
    EXPECT_TRUE(goal.camera["sequences"].empty()) << goal.camera.dump();
    const auto scorer = goal.find(shirtBlue);
    EXPECT_GT(scorer.count, 500);
    EXPECT_NEAR(scorer.x, 0.5f, 0.05f);
    EXPECT_NEAR(scorer.y, 0.45f, 0.1f);
    const auto frame = goal.find(white, 0.5f, 1.0f);
    EXPECT_GT(frame.count, 1000);
    EXPECT_GT(frame.y, scorer.y + 0.05f);
    EXPECT_GT(goal.share(grass, 0.0f, 0.3f), 0.9f);
}

}  // namespace
