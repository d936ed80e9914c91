#pragma once
// The sound bank: the clips gameplay and menus ask for by name. Lists are picked from at random.
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace striker {

class SoundController : public eng::Component {
  public:
    using Clip = const eng::AudioClip*;
    using ClipList = std::vector<Clip>;

    ClipList collisionBounds;
    ClipList collisionGoalFrame;
    ClipList collisonGoalNet;
    ClipList kick;
    // Crowd ambience after a goal and at a big-game victory; entry `ambientIndex` is used.
    ClipList ambient;
    static inline int ambientIndex = 0;

    Clip catchAlly = nullptr;
    Clip catchEnemy = nullptr;
    Clip whistle = nullptr;
    Clip lose = nullptr;
    Clip crowdCheer = nullptr;
    Clip timeSlowDown = nullptr;
    Clip tension = nullptr;
    Clip coinCollect = nullptr;
    Clip settingOpen = nullptr;
    Clip shopOpen = nullptr;
    Clip shopClose = nullptr;
    Clip shopBuy = nullptr;
    Clip shopEquip = nullptr;
    Clip cardShuffle = nullptr;
    Clip cardsGoAway = nullptr;
    Clip cardOpen = nullptr;
    Clip victory = nullptr;
    Clip climbUp = nullptr;
    Clip newSkinUnlocked = nullptr;
    Clip slotOpen = nullptr;
    Clip slotAppear = nullptr;

    // Plays a clip now at volume 1 and pitch 1 (delay 0), or after `delay` seconds of real time.
    void PlaySound(Clip clip, float delay = 0.0f);
    // Plays one clip of the list, picked at random; an empty list plays nothing (logged once).
    void PlaySound(const ClipList& clips, float delay = 0.0f);
    // The clip or list of the field with this name ("whistle", "kick").
    void PlaySound(std::string_view name, float delay = 0.0f);
    // A random clip of the list, null (logged once) when the list is empty.
    Clip RandomClip(const ClipList& clips) const;
    // The ambience clip in use, null when there is none.
    Clip AmbientClip() const;
    // Moves on to the next ambience clip (after a won match), wrapping past the last.
    void NextAmbient();

  protected:
    void awake() override;

  private:
    eng::Routine PlayDelayed(Clip clip, float delay);
    const char* ListName(const ClipList& clips) const;
};

}  // namespace striker
