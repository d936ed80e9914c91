#pragma once
// The persistent-data folder of one benchmark: a fresh, uniquely named folder in the temporary
// folder, removed with everything in it when the object goes. Two benchmark runs side by side
// never share a save file or settings, and a run leaves nothing behind.
#include <filesystem>
#include <string>

#include "engine/platform/data_folder.h"
#include "engine/platform/save_writer.h"
#include "tests/support/scratch.h"

namespace bench {

class DataDir {
  public:
    explicit DataDir(const std::string& name) : dir_("bench-" + name) {
        eng::dataFolder::set(dir_.path());
    }
    // Saves still on their way to the folder land before it goes.
    ~DataDir() {
        eng::SaveWriter::instance().flush();
        eng::dataFolder::set({});
    }
    DataDir(const DataDir&) = delete;
    DataDir& operator=(const DataDir&) = delete;

    const std::filesystem::path& path() const { return dir_.path(); }

  private:
    scratch::Dir dir_;
};

}  // namespace bench
