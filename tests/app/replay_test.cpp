#include <gtest/gtest.h>

#include <fstream>

#include "program.h"

namespace {

// A played run, recorded, replays to the same trace and the same state dump, with the seed the
// recording names (the replay is given none).
TEST(Replay, ARecordedRunPlaysAgainTheSame) {
    const auto dir = scratchDir("replay");
    const std::string rec = (dir / "rec.jsonl").string();
    const std::string dumpA = (dir / "a.json").string(), dumpB = (dir / "b.json").string();
    const ProgramRun played = runStriker(
        "--headless --frames 900 --autoplay --seed 5 --trace - "
        "--record " +
        rec + " --dump-state " + dumpA);
    ASSERT_EQ(played.exitCode, 0) << played.err;
    const ProgramRun replayed =
        runStriker("--headless --frames 900 --trace - --input " + rec + " --dump-state " + dumpB);
    ASSERT_EQ(replayed.exitCode, 0) << replayed.err;
    EXPECT_EQ(replayed.err.find("recorded with build"), std::string::npos) << replayed.err;
    int kicks = 0;
    for (const auto& l : traceLines(played.out))
        kicks += l["event"] == "shot";
    EXPECT_GE(kicks, 1);
    EXPECT_EQ(played.out, replayed.out);
    EXPECT_EQ(nlohmann::json::parse(readText(dumpA)), nlohmann::json::parse(readText(dumpB)));
}

// Recorded frame lengths are played as recorded; a recording from another build says so and
// plays all the same.
TEST(Replay, FrameTimesAndAForeignBuildAreHonoured) {
    const auto dir = scratchDir("replay");
    std::ofstream(dir / "rec.jsonl") << R"({"seed":3,"build":"another","window":"540x960"})"
                                     << "\n"
                                     << R"({"frame":0,"dt":0.05})"
                                     << "\n"
                                     << R"({"frame":1,"dt":0.05})"
                                     << "\n";
    const ProgramRun r =
        runStriker("--headless --frames 2 --dump-state - --input " + (dir / "rec.jsonl").string());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("recorded with build another"), std::string::npos) << r.err;
    const auto dump = nlohmann::json::parse(r.out);
    EXPECT_NEAR(dump["engine"]["time"].get<double>(), 0.1, 1e-6);
}

// A bad line of a recording stops the run before it starts, naming the line.
TEST(Replay, AMalformedRecordingLineExitsWithItsNumber) {
    const struct {
        const char* text;
        const char* line;
    } cases[] = {
        {"{\"seed\":1,\"build\":\"b\"}\n{\"frame\":0,\"dt\":-1}\n", ":2:"},
        {"{\"frame\":0,\"key\":\"back\"}\n{\"seed\":1}\n", ":2:"},
        {"{\"seed\":-4}\n", ":1:"},
        {"{\"seed\":1,\"window\":\"wide\"}\n", ":1:"},
        {"{\"frame\":0,\"dt\":0.016,\"key\":\"back\"}\n", ":1:"},
    };
    const auto dir = scratchDir("replay");
    for (const auto& c : cases) {
        std::ofstream(dir / "bad.jsonl", std::ios::trunc) << c.text;
        const ProgramRun r =
            runStriker("--headless --frames 2 --input " + (dir / "bad.jsonl").string());
        EXPECT_EQ(r.exitCode, 2) << c.text;
        EXPECT_NE(r.err.find(std::string("bad.jsonl") + c.line), std::string::npos)
            << c.text << r.err;
    }
}

}  // namespace
