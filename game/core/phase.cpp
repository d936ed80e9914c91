/*
 * Ties each Phase value to its text name in both directions: a table registered with the engine's
 * reflection and a switch that returns the literal. The two lists are separate but spell the names
 * alike, so a new or renamed phase has to be changed in both.
 */
#include "game/core/phase.h"

#include "engine/assets/reflect.h"

namespace striker {
namespace {

// Never read; initialising it is what runs the registration.
[[maybe_unused]] const bool registered =
    eng::registerEnum<Phase>({{"None", Phase::None},
                              {"UI", Phase::UI},
                              {"Roll", Phase::Roll},
                              {"Aim", Phase::Aim},
                              {"Intersepted", Phase::Intersepted},
                              {"Goal", Phase::Goal},
                              {"OutOfBounds", Phase::OutOfBounds},
                              {"Obstacle", Phase::Obstacle},
                              {"Time", Phase::Time},
                              {"Save", Phase::Save},
                              {"SimpleFade", Phase::SimpleFade}});

}  // namespace

const char* PhaseName(Phase phase) {
    // Without a default case, compilers can warn when an enumerator is missing here.
    switch (phase) {
        case Phase::None:
            return "None";
        case Phase::UI:
            return "UI";
        case Phase::Roll:
            return "Roll";
        case Phase::Aim:
            return "Aim";
        case Phase::Intersepted:
            return "Intersepted";
        case Phase::Goal:
            return "Goal";
        case Phase::OutOfBounds:
            return "OutOfBounds";
        case Phase::Obstacle:
            return "Obstacle";
        case Phase::Time:
            return "Time";
        case Phase::Save:
            return "Save";
        case Phase::SimpleFade:
            return "SimpleFade";
    }
    // Reached only by a number cast to Phase that matches no enumerator, such as 42.
    return "None";
}

}  // namespace striker
