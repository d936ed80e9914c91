#pragma once
// Shader sources without their #version line: the device puts "#version 330 core" in front
// on desktop GL and "#version 300 es" on GL ES, so the bodies stay valid for both.
namespace eng::shaders {

extern const char* const kSceneVertex;
extern const char* const kSceneFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;
extern const char* const kSmoothVertex;
extern const char* const kSmoothFragment;

}  // namespace eng::shaders
