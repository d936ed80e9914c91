#pragma once
// Runs the real program from a crafted progress record and reads back its trace, its state
// dump and the record it left.
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/data_folder.h"
#include "engine/platform/save_writer.h"
#include "engine/render/texture_library.h"
#include "game/core/save_data.h"
#include "game/core/var.h"
#include "tests/app/program.h"
#include "tests/support/picture.h"

namespace meta {

// A returning player on an ordinary match with the shop button on the main menu.
inline striker::SaveData ReturningPlayer(int coins = 0) {
    striker::SaveData save;
    save.tutorialPassed = true;
    save.match = 4;
    save.coins = coins;
    return save;
}

inline std::string Click(int frame, const std::string& path) {
    return R"({"frame":)" + std::to_string(frame) + R"(,"click":")" + path + "\"}\n";
}

inline std::string Pointer(int frame, const char* what, int x, int y) {
    return R"({"frame":)" + std::to_string(frame) + R"(,"pointer":")" + what + R"(","x":)" +
           std::to_string(x) + R"(,"y":)" + std::to_string(y) + "}\n";
}

// The frame by which the main menu is up after the loading scene.
inline constexpr int kMenuFrame = 90;

struct Run {
    std::vector<nlohmann::json> trace;
    nlohmann::json dump;
    striker::SaveData saved;  // the record on disk after the run
    std::string err;

    std::vector<nlohmann::json> Events(const std::string& name) const {
        std::vector<nlohmann::json> out;
        for (const auto& line : trace) {
            if (line.value("event", "") == name)
                out.push_back(line);
        }
        return out;
    }
    bool Opened(const std::string& screen) const {
        for (const auto& e : Events("screen")) {
            if (e.value("open", "") == screen)
                return true;
        }
        return false;
    }
};

// Reads the record a run left in `dir`.
inline striker::SaveData ReadBack(const std::filesystem::path& dir) {
    eng::dataFolder::set(dir);
    striker::SaveData::Load();
    return striker::Var::saveData;
}

// Writes `save` into `dir` (unless `keepSave`), runs the program on it and reads it back.
inline Run Play(const std::filesystem::path& dir, const striker::SaveData& save,
                const std::string& script, int frames, const std::string& args = "",
                bool keepSave = false) {
    if (!keepSave) {
        eng::dataFolder::set(dir);
        striker::Var::saveData = save;
        striker::SaveData::Save();
        eng::SaveWriter::instance().flush();  // the program reads the disk
    }
    std::ofstream(dir / "input.jsonl") << script;
    const ProgramRun r =
        runStriker("--headless --seed 7 --frames " + std::to_string(frames) + " --data-dir " +
                   dir.string() + " --input " + (dir / "input.jsonl").string() + " --trace " +
                   (dir / "trace.jsonl").string() + " --dump-state " +
                   (dir / "dump.json").string() + " " + args);
    Run run;
    run.err = r.err;
    run.trace = traceLines(readText(dir / "trace.jsonl"));
    const std::string dump = readText(dir / "dump.json");
    if (!dump.empty())
        run.dump = nlohmann::json::parse(dump);
    run.saved = ReadBack(dir);
    return run;
}

// The skin keys of one kind of the catalogue of a state dump, of one page or of all.
inline std::vector<std::string> SkinKeys(const nlohmann::json& skins, int page = -1) {
    std::vector<std::string> out;
    for (const auto& s : skins) {
        if (page < 0 || s["page"] == page)
            out.push_back(s["key"]);
    }
    return out;
}

// The catalogue of a fresh start, read once per test program.
inline const nlohmann::json& Catalogue() {
    static const nlohmann::json catalogue = [] {
        const scratch::Dir dir("catalogue");
        return Play(dir.path(), ReturningPlayer(), "", kMenuFrame).dump["catalogue"];
    }();
    return catalogue;
}

// A returning player who owns every skin but those of the shirts' ladder page, so the shop
// opens on that page once the coins pay for a ladder.
inline striker::SaveData OnlyTheLadderLeft(int coins) {
    const nlohmann::json& skins = Catalogue()["skins"];
    striker::SaveData save = ReturningPlayer(coins);
    save.unlockedBalls = SkinKeys(skins["balls"]);
    save.unlockedHats = SkinKeys(skins["hats"]);
    for (int page : {0, 1})
        for (const auto& k : SkinKeys(skins["shirts"], page))
            save.unlockedShirts.push_back(k);
    return save;
}

// A window picture of the game from a crafted record after a script.
struct Picture {
    std::optional<scratch::Dir> dir;
    std::optional<eng::Texture> image;
    std::string failure;
    std::string skip;
    picture::Rgb At(int x, int y) const {  // window position, origin bottom left
        const std::uint8_t* p = const_cast<eng::Texture&>(*image).pixel(x, y);
        return {p[0], p[1], p[2]};
    }
};

inline void TakePicture(Picture& shot, const striker::SaveData& save, const std::string& script,
                        int frames, const std::string& args = "") {
    shot.dir.emplace("picture");
    const auto out = *shot.dir / "shot.png";
    const std::filesystem::path data = out.string() + ".data";
    std::filesystem::create_directories(data);
    eng::dataFolder::set(data);
    striker::Var::saveData = save;
    striker::SaveData::Save();
    eng::SaveWriter::instance().flush();  // the program reads the disk
    std::ofstream(*shot.dir / "in.jsonl") << script;
    shot.failure = picture::take("Loading", frames, out, shot.skip,
                                 "--input " + (*shot.dir / "in.jsonl").string() + " " + args);
    if (shot.failure.empty() && shot.skip.empty())
        shot.image = eng::textures::loadPng(out, &shot.failure);
}

}  // namespace meta
