#include "game/audio_fx/sound_controller.h"

#include <set>

#include "engine/assets/reflect.h"
#include "engine/core/log.h"
#include "game/audio_fx/audio.h"
#include "game/audio_fx/cosmetic_random.h"
#include "game/core/the.h"

namespace striker {
namespace {

using S = SoundController;

struct ListField {
    const char* name;
    S::ClipList S::*member;
};
const ListField kLists[] = {
    {"collisionBounds", &S::collisionBounds},
    {"collisionGoalFrame", &S::collisionGoalFrame},
    {"collisonGoalNet", &S::collisonGoalNet},
    {"kick", &S::kick},
    {"ambient", &S::ambient},
};

[[maybe_unused]] const bool registered = eng::reflect<S>("SoundController")
                                             .field("collisionBounds", &S::collisionBounds)
                                             .field("collisionGoalFrame", &S::collisionGoalFrame)
                                             .field("collisonGoalNet", &S::collisonGoalNet)
                                             .field("kick", &S::kick)
                                             .field("ambient", &S::ambient)
                                             .field("catchAlly", &S::catchAlly)
                                             .field("catchEnemy", &S::catchEnemy)
                                             .field("whistle", &S::whistle)
                                             .field("lose", &S::lose)
                                             .field("crowdCheer", &S::crowdCheer)
                                             .field("timeSlowDown", &S::timeSlowDown)
                                             .field("tension", &S::tension)
                                             .field("coinCollect", &S::coinCollect)
                                             .field("settingOpen", &S::settingOpen)
                                             .field("shopOpen", &S::shopOpen)
                                             .field("shopClose", &S::shopClose)
                                             .field("shopBuy", &S::shopBuy)
                                             .field("shopEquip", &S::shopEquip)
                                             .field("cardShuffle", &S::cardShuffle)
                                             .field("cardsGoAway", &S::cardsGoAway)
                                             .field("cardOpen", &S::cardOpen)
                                             .field("victory", &S::victory)
                                             .field("climbUp", &S::climbUp)
                                             .field("newSkinUnlocked", &S::newSkinUnlocked)
                                             .field("slotOpen", &S::slotOpen)
                                             .field("slotAppear", &S::slotAppear);

}  // namespace

void SoundController::awake() {
    Audio::enabled = true;
    The::SoundController = this;
}

void SoundController::PlaySound(Clip clip, float delay) {
    if (delay > 0.0f) {
        startCoroutine(PlayDelayed(clip, delay));
        return;
    }
    Audio::PlayClip(clip);
}

void SoundController::PlaySound(const ClipList& clips, float delay) {
    if (Clip clip = RandomClip(clips))
        PlaySound(clip, delay);
}

SoundController::Clip SoundController::RandomClip(const ClipList& clips) const {
    if (clips.empty()) {
        // Reported once per list for the whole run: the bank is the same every play.
        static std::set<std::string> reported;
        const std::string name = ListName(clips);
        if (reported.insert(name).second)
            eng::log::error("Sound list ", name, " is empty; its sounds are skipped");
        return nullptr;
    }
    return clips[cosmetic::index(clips.size())];
}

SoundController::Clip SoundController::AmbientClip() const {
    if (ambient.empty())
        return RandomClip(ambient);
    const int n = static_cast<int>(ambient.size());
    return ambient[static_cast<std::size_t>(((ambientIndex % n) + n) % n)];
}

void SoundController::NextAmbient() {
    ambientIndex = ambient.empty() ? 0 : (ambientIndex + 1) % static_cast<int>(ambient.size());
}

eng::Routine SoundController::PlayDelayed(Clip clip, float delay) {
    co_await eng::WaitForSecondsRealtime{delay};
    Audio::PlayClip(clip);
}

const char* SoundController::ListName(const ClipList& clips) const {
    for (const ListField& f : kLists) {
        if (&(this->*f.member) == &clips)
            return f.name;
    }
    return "(unnamed)";
}

}  // namespace striker
