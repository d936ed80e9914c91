#include "engine/render/gl/shaders.h"

namespace eng::shaders {

#define PRECISION "#ifdef GL_ES\nprecision highp float;\n#endif\n"

const char* const kSceneVertex = PRECISION R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
#ifdef INSTANCED
// One matrix pair per copy of the mesh drawn (kMaxInstances in render_list.h).
uniform mat4 uModel[32];
uniform mat3 uNormalMatrix[32];
#define MODEL uModel[gl_InstanceID]
#define NORMAL_MATRIX uNormalMatrix[gl_InstanceID]
#else
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
#define MODEL uModel
#define NORMAL_MATRIX uNormalMatrix
#endif
uniform mat4 uViewProjection;
uniform vec4 uTextureST;
out vec3 vNormal;
out vec3 vWorld;
out vec2 vUv;
out vec4 vColor;
void main() {
    vec4 world = MODEL * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = NORMAL_MATRIX * aNormal;
    vUv = aUv * uTextureST.xy + uTextureST.zw;
    vColor = aColor;
    gl_Position = uViewProjection * world;
}
)";

// Flat colours lit by a soft lambert term from the sun, ambient fill and a rim for
// readability; emission is added on top.
const char* const kSceneFragment = PRECISION R"(
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform float uLit;
uniform float uRim;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
in vec3 vNormal;
in vec3 vWorld;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
    vec4 base = texture(uTexture, vUv) * uColor * vColor;
    vec3 rgb = base.rgb;
    if (uLit > 0.5) {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing)
            n = -n;
        float wrap = max((dot(n, -uLightDirection) + 0.3) / 1.3, 0.0);
        vec3 toEye = normalize(uCameraPosition - vWorld);
        float rim = pow(1.0 - max(dot(n, toEye), 0.0), 3.0) * uRim;
        rgb = rgb * (uAmbient + uLightColor * wrap * 0.75) + vec3(rim) * (0.5 + 0.5 * rgb);
    }
    fragColor = vec4(rgb + uEmission, base.a);
}
)";

const char* const kSkyVertex = PRECISION R"(
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const kSkyFragment = PRECISION R"(
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uSkyColor;
uniform vec3 uHorizonColor;
uniform vec3 uGroundColor;
uniform vec3 uTint;
in vec2 vNdc;
out vec4 fragColor;
void main() {
    vec4 far = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uCameraPosition);
    float h = dir.y;
    vec3 c = h >= 0.0 ? mix(uHorizonColor, uSkyColor, pow(h, 0.55))
                      : mix(uHorizonColor, uGroundColor, pow(-h, 0.35));
    fragColor = vec4(c * uTint, 1.0);
}
)";

const char* const kUiVertex = PRECISION R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kUiFragment = PRECISION R"(
uniform sampler2D uTexture;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

// The scene's edges smoothed after the fact where there is no multisampling: one fullscreen
// triangle reading the single-sample frame. A pixel whose four neighbours barely differ from it
// in brightness keeps its colour (most of the screen); on an edge it is blended with the
// neighbour across the edge. Five unfiltered reads and no reads that depend on others: on a
// software renderer every read costs the whole screen, and thin lines (the goal nets) survive.
const char* const kSmoothVertex = PRECISION R"(
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kSmoothFragment = PRECISION R"(
uniform sampler2D uScene;
out vec4 fragColor;
float luma(vec3 c) {
    return dot(c, vec3(0.299, 0.587, 0.114));
}
vec3 at(ivec2 p) {
    return texelFetch(uScene, clamp(p, ivec2(0), textureSize(uScene, 0) - 1), 0).rgb;
}
void main() {
    ivec2 p = ivec2(gl_FragCoord.xy);
    vec3 middle = at(p);
    vec3 cn = at(p + ivec2(0, 1));
    vec3 cs = at(p + ivec2(0, -1));
    vec3 ce = at(p + ivec2(1, 0));
    vec3 cw = at(p + ivec2(-1, 0));
    float m = luma(middle), n = luma(cn), s = luma(cs), e = luma(ce), w = luma(cw);
    float lo = min(m, min(min(n, s), min(e, w)));
    float hi = max(m, max(max(n, s), max(e, w)));
    float range = hi - lo;
    float edge = step(max(0.02, hi * 0.063), range);
    // Across a horizontal edge the brightness changes north to south, across a vertical one east
    // to west; the pixel is blended with its neighbour on the far side of the steeper step, the
    // more the more it stands out from its neighbourhood (a lone step of a staircase the most).
    bool horizontal = abs(n + s - 2.0 * m) >= abs(e + w - 2.0 * m);
    vec3 across = horizontal ? (abs(n - m) >= abs(s - m) ? cn : cs)
                             : (abs(e - m) >= abs(w - m) ? ce : cw);
    float amount = clamp(abs(0.25 * (n + s + e + w) - m) / max(range, 1e-4), 0.0, 1.0);
    amount = amount * amount * (3.0 - 2.0 * amount);
    fragColor = vec4(mix(middle, across, max(0.2, 0.75 * amount * amount) * edge), 1.0);
}
)";

#undef PRECISION

}  // namespace eng::shaders
