#pragma once
// The persistent-data folder: save file, settings store and analytics log live here.
#include <filesystem>

namespace eng::dataFolder {

// Uses `dir` from now on (the --data-dir option); an empty path restores the default. Waits
// for the saves still on their way to the folder used until now.
void set(const std::filesystem::path& dir);

// $XDG_DATA_HOME/slingshot-striker, else ~/.local/share/slingshot-striker, else ./data,
// unless set() chose another folder. Created on first use.
const std::filesystem::path& path();

}  // namespace eng::dataFolder
