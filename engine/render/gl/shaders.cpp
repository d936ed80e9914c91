#include "engine/render/gl/shaders.h"

namespace eng::shaders {

#define PRECISION "#ifdef GL_ES\nprecision highp float;\n#endif\n"

const char* const kSceneVertex = PRECISION R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform vec4 uTextureST;
out vec3 vNormal;
out vec3 vWorld;
out vec2 vUv;
out vec4 vColor;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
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
// triangle reading the single-sample frame. Pixels whose 2x2 corner neighbourhood barely varies
// in brightness keep their colour (most of the screen); on an edge the pixel is blended along
// the edge's direction, estimated from the brightness gradient of the corners, and the wider
// blend is used only while it stays within the neighbourhood's range, so thin detail survives.
const char* const kSmoothVertex = PRECISION R"(
out vec2 vUv;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kSmoothFragment = PRECISION R"(
uniform sampler2D uScene;
uniform vec2 uTexel;
in vec2 vUv;
out vec4 fragColor;
float luma(vec3 c) {
    return dot(c, vec3(0.299, 0.587, 0.114));
}
void main() {
    ivec2 p = ivec2(gl_FragCoord.xy);
    ivec2 last = textureSize(uScene, 0) - 1;
    vec3 middle = texelFetch(uScene, p, 0).rgb;
    float nw = luma(texelFetch(uScene, clamp(p + ivec2(-1, 1), ivec2(0), last), 0).rgb);
    float ne = luma(texelFetch(uScene, clamp(p + ivec2(1, 1), ivec2(0), last), 0).rgb);
    float sw = luma(texelFetch(uScene, clamp(p + ivec2(-1, -1), ivec2(0), last), 0).rgb);
    float se = luma(texelFetch(uScene, clamp(p + ivec2(1, -1), ivec2(0), last), 0).rgb);
    float m = luma(middle);
    float lo = min(m, min(min(nw, ne), min(sw, se)));
    float hi = max(m, max(max(nw, ne), max(sw, se)));
    if (hi - lo < max(0.05, hi * 0.125)) {
        fragColor = vec4(middle, 1.0);
        return;
    }
    vec2 dir = vec2((sw + se) - (nw + ne), (ne + se) - (nw + sw));
    float reduce = max((nw + ne + sw + se) * (0.25 / 8.0), 1.0 / 128.0);
    float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
    dir = clamp(dir * scale, vec2(-8.0), vec2(8.0)) * uTexel;
    vec3 narrow = 0.5 * (texture(uScene, vUv - dir * (1.0 / 6.0)).rgb +
                       texture(uScene, vUv + dir * (1.0 / 6.0)).rgb);
    vec3 wide = 0.5 * narrow + 0.25 * (texture(uScene, vUv - dir * 0.5).rgb +
                                     texture(uScene, vUv + dir * 0.5).rgb);
    float w = luma(wide);
    fragColor = vec4(w < lo || w > hi ? narrow : wide, 1.0);
}
)";

#undef PRECISION

}  // namespace eng::shaders
