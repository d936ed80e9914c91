#pragma once
// The registry of the scene's controllers. Each controller writes itself into its slot in its
// creation step; slots are overwritten, never cleared. They hold weak handles, so after a scene
// reload a slot whose controller is gone reads as empty until the new one registers.
#include "engine/core/ref.h"

namespace striker {

class BallController;
class PlayerControl;
class CameraControl;
class GameLogic;
class GameUI;
class VirtualJoystick;
class LevelGenerator;
class SoundController;
class ResourceManager;
class ParticleControler;
class LandingLocationController;

struct The {
    static inline eng::Ref<::striker::BallController> BallController;
    static inline eng::Ref<::striker::PlayerControl> PlayerControl;
    static inline eng::Ref<::striker::CameraControl> CameraControl;
    static inline eng::Ref<::striker::GameLogic> GameLogic;
    static inline eng::Ref<::striker::GameUI> GameUI;
    static inline eng::Ref<::striker::VirtualJoystick> VirtualJoystick;
    static inline eng::Ref<::striker::LevelGenerator> LevelGenerator;
    static inline eng::Ref<::striker::SoundController> SoundController;
    static inline eng::Ref<::striker::ResourceManager> resourceManager;
    static inline eng::Ref<::striker::ParticleControler> particleControler;
    static inline eng::Ref<::striker::LandingLocationController> landingLocationIndicator;
};

}  // namespace striker
