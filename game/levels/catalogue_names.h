#pragma once
// Names of the catalogue assets every content folder provides.
namespace catalogue {

// Every level and every stage template the remote level list may name.
inline constexpr const char* kLevelCollection = "LevelCollection";
inline constexpr const char* kStageCollection = "StageCollection";
// The authored play order: the tutorial, then regular, bonus and big-game levels.
inline constexpr const char* kTutorial = "Tutorial";
inline constexpr const char* kRegularLevels = "RegularLevels";
inline constexpr const char* kBonusLevels = "BonusLevels";
inline constexpr const char* kBigGameLevels = "BigGameLevels";
// Stage patterns generated levels draw from (the last one is never drawn).
inline constexpr const char* kRandomLevelPatterns = "RandomLevelPatterns";
// Stages of a generated level at most (odd matches; even ones get one fewer).
inline constexpr int kRandomLevelLength = 3;

}  // namespace catalogue
