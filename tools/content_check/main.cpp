// content_check [CONTENT_DIR]: loads every asset, template and scene of a content folder (the
// game's own by default), runs the game's data checks and lists every problem. Exit code 1 when
// anything is broken, 2 on a usage error.
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/assets/content_check.h"
#include "engine/assets/content_paths.h"

int main(int argc, char** argv) {
    if (argc > 2 ||
        (argc == 2 && (std::string(argv[1]) == "-h" || std::string(argv[1]) == "--help"))) {
        std::fprintf(stderr, "usage: content_check [CONTENT_DIR]\n");
        return 2;
    }
    const std::filesystem::path root =
        argc == 2 ? std::filesystem::path(argv[1]) : eng::content::root();
    const auto problems = eng::contentCheck::run(root);
    for (const auto& p : problems)
        std::printf("%s\n", p.c_str());
    if (!problems.empty()) {
        std::printf("content_check: %zu problem%s in %s\n", problems.size(),
                    problems.size() == 1 ? "" : "s", root.string().c_str());
        return 1;
    }
    std::printf("content_check: %s is clean\n", root.string().c_str());
    return 0;
}
