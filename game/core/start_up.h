#pragma once
// The game's application start-up, run once before the first scene loads.
namespace striker {

void StartUp();

}  // namespace striker
