/*
 * Turns the command line into an Options struct, or into nullopt and a message for the first
 * argument it cannot accept. parseOptions walks the arguments once; an option with a value fetches
 * it through a lambda that moves the loop on, and numbers go through parseNumber. Ranges are
 * checked here, and files and folders to be read must exist. Output paths and the scene name are
 * stored as given and tried later by Session.
 */
#include "app/cli.h"

#include <charconv>
#include <filesystem>

namespace app {
namespace {

// Accepts a text only as a whole: from_chars must succeed and stop exactly at the end, so "12"
// passes, while "12x", " 12", "+12" and an empty text fail. On "12x" out has already become 12, so
// callers must drop it when this returns false.
template <class T>
bool parseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

}  // namespace

const char* usage() {
    return "usage: striker [--headless] [--frames N] [--seed N] [--data-dir DIR]\n"
           "               [--remote-config FILE] [--ads grant|decline|none] [--input FILE]\n"
           "               [--trace FILE|-] [--dump-state FILE|-] [--screenshot FILE]\n"
           "               [--window WxH] [--scene NAME] [--content-overlay DIR] [--dev]\n"
           "               [--autoplay] [--autoplay-skill S] [--record FILE]\n"
           "               [--max-fps N] [--msaa N] [--smooth-edges on|off]\n";
}

// A repeated option overwrites the earlier value, so the last one wins. --help does not stop the
// loop: a bad argument before or after it still makes the parse fail.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Moves i on to the value, so the loop does not read it as an option. arg stays bound to
        // the option's own element and still names it in later messages. A value may start with a
        // dash, as in "--trace -".
        auto value = [&](std::string& out) {
            // An empty value is refused because Session reads an empty path or scene name as "not
            // given".
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = arg + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--dev") {
            o.dev = true;
        } else if (arg == "--autoplay") {
            o.autoplay = true;
        } else if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--frames") {
            long long n = 0;
            if (!value(v))
                return std::nullopt;
            // 0 passes and runs no frame at all; leaving the option out keeps frames empty, which
            // means no limit.
            if (!parseNumber(v, n) || n < 0) {
                error = "--frames needs a whole number of frames, got '" + v + "'";
                return std::nullopt;
            }
            o.frames = n;
        } else if (arg == "--seed") {
            if (!value(v))
                return std::nullopt;
            // The target is an unsigned 32-bit number, so from_chars itself refuses "-1" and
            // "4294967296".
            if (!parseNumber(v, o.seed)) {
                error = "--seed needs a whole number from 0 to 4294967295, got '" + v + "'";
                return std::nullopt;
            }
            // Lets Session tell an explicit seed, even one equal to the default, from none; an
            // explicit one beats the seed in an input script's header.
            o.seedGiven = true;
        } else if (arg == "--autoplay-skill") {
            if (!value(v))
                return std::nullopt;
            // from_chars can read "nan" as a number, and ordered comparisons with it are false;
            // the negated >= is what turns it away.
            if (!parseNumber(v, o.autoplaySkill) || !(o.autoplaySkill >= 0.0f) ||
                o.autoplaySkill > 1.0f) {
                error = "--autoplay-skill needs a number from 0 to 1, got '" + v + "'";
                return std::nullopt;
            }
        } else if (arg == "--max-fps") {
            if (!value(v))
                return std::nullopt;
            // The default of -1 stands for "not given" and cannot be typed here; 0 is a choice of
            // its own.
            if (!parseNumber(v, o.maxFps) || o.maxFps < 0 || o.maxFps > 1000) {
                error =
                    "--max-fps needs frames per second from 0 (no cap) to 1000, got '" + v + "'";
                return std::nullopt;
            }
        } else if (arg == "--msaa") {
            if (!value(v))
                return std::nullopt;
            if (!parseNumber(v, o.msaa) ||
                (o.msaa != 0 && o.msaa != 1 && o.msaa != 2 && o.msaa != 4 && o.msaa != 8)) {
                error = "--msaa needs 0, 1, 2, 4 or 8 samples, got '" + v + "'";
                return std::nullopt;
            }
        } else if (arg == "--smooth-edges") {
            if (!value(v))
                return std::nullopt;
            if (v != "on" && v != "off") {
                error = "--smooth-edges needs on or off, got '" + v + "'";
                return std::nullopt;
            }
            o.smoothEdges = v == "on";
        } else if (arg == "--window") {
            if (!value(v))
                return std::nullopt;
            // Splits at the first x: "540x960" gives 540 and 960, while "540x960x2" fails on the
            // second part, "960x2".
            const auto x = v.find('x');
            if (x == std::string::npos || !parseNumber(v.substr(0, x), o.windowWidth) ||
                !parseNumber(v.substr(x + 1), o.windowHeight) || o.windowWidth < 64 ||
                o.windowHeight < 64 || o.windowWidth > 8192 || o.windowHeight > 8192) {
                error = "--window needs a size like 540x960, got '" + v + "'";
                return std::nullopt;
            }
            o.windowGiven = true;
        } else if (arg == "--ads") {
            if (!value(o.ads))
                return std::nullopt;
            if (o.ads != "grant" && o.ads != "decline" && o.ads != "none") {
                error = "--ads must be grant, decline or none, got '" + o.ads + "'";
                return std::nullopt;
            }
        } else if (arg == "--data-dir") {
            if (!value(o.dataDir))
                return std::nullopt;
        } else if (arg == "--remote-config" || arg == "--input") {
            std::string& target = arg == "--input" ? o.input : o.remoteConfig;
            if (!value(target))
                return std::nullopt;
            std::error_code ec;
            // With an error_code the check returns false on trouble instead of throwing; a folder
            // fails it too.
            if (!std::filesystem::is_regular_file(target, ec)) {
                error = arg + ": no such file '" + target + "'";
                return std::nullopt;
            }
        } else if (arg == "--content-overlay") {
            if (!value(o.contentOverlay))
                return std::nullopt;
            std::error_code ec;
            if (!std::filesystem::is_directory(o.contentOverlay, ec)) {
                error = "--content-overlay: no such folder '" + o.contentOverlay + "'";
                return std::nullopt;
            }
        } else if (arg == "--trace") {
            if (!value(o.trace))
                return std::nullopt;
        } else if (arg == "--dump-state") {
            if (!value(o.dumpState))
                return std::nullopt;
        } else if (arg == "--record") {
            if (!value(o.record))
                return std::nullopt;
        } else if (arg == "--screenshot") {
            if (!value(o.screenshot))
                return std::nullopt;
        } else if (arg == "--scene") {
            if (!value(o.scene))
                return std::nullopt;
        } else {
            error = "unknown option '" + arg + "'";
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace app
