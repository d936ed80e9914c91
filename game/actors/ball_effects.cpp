#include "game/actors/ball_effects.h"

#include "game/actors/ball_controller.h"
#include "game/audio_fx/particle_controler.h"
#include "game/core/the.h"
#include "game/core/var.h"

namespace striker {

std::string WearBallSkin(BallController&) {
    return Var::saveData.selectedBallSkin;
}

void ShowLandingDust(glm::vec3 position) {
    if (ParticleControler* particles = The::particleControler.get())
        particles->ShowParticle(particles->landing.get(), position);
}

}  // namespace striker
