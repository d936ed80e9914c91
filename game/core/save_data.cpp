#include "game/core/save_data.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/trace.h"
#include "engine/platform/files.h"
#include "engine/platform/save_writer.h"
#include "game/core/save_data_members.h"
#include "game/core/save_file.h"
#include "game/core/var.h"
#include "game/services/tessel.h"
#include "game/util/prefs.h"

namespace striker {
namespace {

// Set when a write failed: the file on disk is older than the record in memory, so loading it
// would throw progress away. Cleared by the next successful save.
bool unsavedProgress = false;

// Counts from outside the program: negative means none; the cap keeps the bag within what the
// save file reader accepts.
int ticketCount(int count, const char* name) {
    constexpr int kMaxTickets = 1000;
    if (count < 0) {
        return 0;
    }
    if (count > kMaxTickets) {
        eng::log::warning("Prize ticket count ", name, " = ", count, " is too large; using ",
                          kMaxTickets);
        return kMaxTickets;
    }
    return count;
}

// Set when the file is there but could not be read (permissions, I/O): it may hold progress the
// record in memory lacks, so it is neither replaced nor set aside until a later load reads it.
bool fileUnreadable = false;

// Keeps a file whose bytes are not a record out of the way (nothing is deleted) and starts
// afresh.
void setAside(const std::filesystem::path& file, const std::string& why) {
    std::string error;
    if (auto aside = eng::files::setAside(file, &error)) {
        eng::log::error("Save file ", file.string(), " cannot be used (", why, "); kept as ",
                        aside->string(), ", starting from a fresh record");
    } else {
        eng::log::error("Save file ", file.string(), " cannot be used (", why,
                        ") and cannot be moved aside: ", error, "; starting from a fresh record");
    }
    Var::saveData = SaveData{};
}

}  // namespace

std::function<ShuffleBagCounts()> SaveData::shuffleBagCounts = [] {
    const TesselGameConfig& c = Tessel::gameConfig();
    return ShuffleBagCounts{c.prize_kick_hat_x_x_ball, c.prize_kick_x_hat_x_ball,
                            c.prize_kick_ball_x_hat_x, c.prize_kick_x_ball_x_hat};
};

bool SaveData::HasUnsavedProgress() {
    return unsavedProgress;
}

void SaveData::Save() {
    const auto path = Var::SavePath();
    auto& writer = eng::SaveWriter::instance();
    writer.deliver();
    if (fileUnreadable) {
        unsavedProgress = true;
        eng::log::error("Not saving over ", path.string(),
                        ": it could not be read and may hold newer progress; keeping it in memory");
    } else {
        // The bytes are taken now, so the file gets the record as it is at this call; the
        // writer puts them on disk off the frame thread. The outcome comes back through deliver.
        writer.submit(
            path, saveFile::Encode(Var::saveData), [](bool written, const std::string& why) {
                unsavedProgress = !written;
                if (!written)
                    eng::log::error("Cannot save progress: ", why, "; keeping it in memory");
            });
        eng::trace::write("save");
    }
    Var::saveData.RepairUnlockedLists();
    Prefs::SaveGameSettings();
}

void SaveData::Load() {
    const auto path = Var::SavePath();
    auto& writer = eng::SaveWriter::instance();
    writer.deliver();
    if (unsavedProgress && !fileUnreadable) {
        eng::log::warning("Progress in memory is newer than ", path.string(),
                          "; not loading the file");
    } else {
        // A save still on its way to the disk is read as the file it will be.
        eng::files::ReadResult file = writer.read(path, saveFile::Limits().maxBytes);
        using Status = eng::files::ReadResult::Status;
        fileUnreadable = file.status == Status::Failed;
        if (fileUnreadable) {
            eng::log::error("Cannot read the save file (", file.error,
                            "); playing from memory and leaving the file alone");
        } else if (file.status == Status::TooLarge) {
            setAside(path, file.error);
        } else if (file.ok()) {
            std::string why;
            if (auto data = saveFile::Decode(file.bytes, &why)) {
                Var::saveData = std::move(*data);
                unsavedProgress = false;
            } else {
                setAside(path, why);
            }
        }
    }
    Var::saveData.RepairUnlockedLists();
    Prefs::LoadGameSettings();
    FillShuffleBag();
}

void SaveData::SaveAtExit() {
    auto& writer = eng::SaveWriter::instance();
    writer.flush();
    if (!unsavedProgress)
        return;
    Save();
    writer.flush();
    if (unsavedProgress)
        eng::log::error("Progress of this session could not be saved to ",
                        Var::SavePath().string());
}

void SaveData::FillShuffleBag() {
    auto& bag = Var::saveData.shuffleBag;
    if (bag.empty()) {
        const ShuffleBagCounts counts = shuffleBagCounts ? shuffleBagCounts() : ShuffleBagCounts{};
        const std::pair<PrizeTicket, int> refill[] = {
            {PrizeTicket::HatXXBall, ticketCount(counts.hatXXBall, "prize_kick_hat_x_x_ball")},
            {PrizeTicket::XHatXBall, ticketCount(counts.xHatXBall, "prize_kick_x_hat_x_ball")},
            {PrizeTicket::BallXHatX, ticketCount(counts.ballXHatX, "prize_kick_ball_x_hat_x")},
            {PrizeTicket::XBallXHat, ticketCount(counts.xBallXHat, "prize_kick_x_ball_x_hat")},
        };
        for (const auto& [ticket, count] : refill) {
            bag.insert(bag.end(), static_cast<size_t>(count), ticket);
        }
    }
    std::vector<std::pair<float, PrizeTicket>> keyed;
    keyed.reserve(bag.size());
    for (PrizeTicket t : bag) {
        keyed.emplace_back(eng::Random::range(0.f, 1.f), t);
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < bag.size(); ++i) {
        bag[i] = keyed[i].second;
    }
    Save();
}

void SaveData::RepairUnlockedLists() {
    auto ensure = [](std::vector<std::string>& list, const std::string& key) {
        if (std::find(list.begin(), list.end(), key) == list.end()) {
            list.push_back(key);
        }
    };
    ensure(unlockedBalls, selectedBallSkin);
    ensure(unlockedHats, selectedHatSkin);
    ensure(unlockedShirts, selectedShirtSkin);
}

nlohmann::json SaveData::toJson() const {
    nlohmann::json out = nlohmann::json::object();
    for (const SaveDataMember& m : SaveDataMembers()) {
        switch (m.kind) {
            case SaveDataMember::Kind::Int:
                out[m.name] = this->*m.integer;
                break;
            case SaveDataMember::Kind::Bool:
                out[m.name] = this->*m.flag;
                break;
            case SaveDataMember::Kind::Key:
                out[m.name] = this->*m.key;
                break;
            case SaveDataMember::Kind::Keys:
                out[m.name] = this->*m.keys;
                break;
            case SaveDataMember::Kind::Tickets: {
                nlohmann::json bag = nlohmann::json::array();
                for (PrizeTicket t : this->*m.tickets)
                    bag.push_back(std::string(PrizeTicketName(t)));
                out[m.name] = bag;
                break;
            }
        }
    }
    return out;
}

}  // namespace striker
