#pragma once
// GLSL sources of the GL renderer's programs.

namespace bb::glsl {

inline constexpr const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 iModel;
layout(location = 6) in vec4 iColor;
layout(location = 7) in mat3 iNormal;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = iNormal * aNormal;
    vColor = iColor;
    gl_Position = uViewProj * world;
}
)";

// Lambert light with a sky-and-ground ambient, a rim light, a small highlight and fog. The
// software rasteriser runs this on every pixel of the street: powers are multiplications, the
// eye distance is found once, and what is the same for the whole frame comes as uniforms.
inline constexpr const char* kMeshFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
uniform vec3 uToLight;    // unit vector towards the light
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uRimTint;    // 0.22 * (ambient + 0.3)
uniform vec3 uCameraPos;
uniform vec3 uFogColor;
uniform vec2 uFog;        // start, 1 / (end - start)
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 eyeRay = uCameraPos - vWorld;
    float dist = length(eyeRay);
    vec3 toEye = eyeRay / max(dist, 1e-6);
    float facing = dot(n, uToLight);
    // sky light from above, a darker bounce from the ground
    vec3 ambient = uAmbient * (0.75 + 0.25 * n.y);
    vec3 color = vColor.rgb * (ambient + uLightColor * max(facing, 0.0));
    float r = 1.0 - max(dot(n, toEye), 0.0);
    color += (r * r * r) * uRimTint * (vColor.rgb + 0.25);
    float h = max(dot(n, normalize(uToLight + toEye)), 0.0);
    float h5 = h * h;
    h5 = h5 * h5 * h;
    float h40 = h5 * h5;
    h40 = h40 * h40;
    h40 = h40 * h40;
    color += uLightColor * (h40 * 0.12 * step(0.0, facing));
    float fog = clamp((dist - uFog.x) * uFog.y, 0.0, 1.0);
    fragColor = vec4(mix(color, uFogColor, fog), vColor.a);
}
)";

inline constexpr const char* kQuadVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
uniform vec3 uCameraPos;
uniform vec2 uFog;
out vec2 vUv;
out vec4 vColor;
out float vFog;
void main() {
    vUv = aUv;
    vColor = aColor;
    vFog = clamp((length(uCameraPos - aPosition) - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kQuadFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in float vFog;
uniform sampler2D uSprites;
uniform vec3 uFogColor;
uniform int uFogFades;  // shadows fade out with fog, particles take its colour
out vec4 fragColor;
void main() {
    vec4 c = texture(uSprites, vUv) * vColor;
    if (uFogFades == 1) c.a *= 1.0 - vFog;
    else c.rgb = mix(c.rgb, uFogColor, vFog);
    if (c.a < 0.004) discard;
    fragColor = c;
}
)";

// The UI's programs share these sources, one program per kind of element, chosen by a
// define put in front: UI_SPRITE (a plain image), UI_SHAPE (an image with rounded corners or
// a radial fill), UI_TEXT (signed-distance text) and UI_OUTLINE (text with an outline). Each
// pixel then pays only for what its element needs.
inline constexpr const char* kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec2 aSize;
layout(location = 5) in vec4 aParams;
layout(location = 6) in vec4 aOutline;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
#ifdef UI_SHAPE
out vec2 vLocal;
out vec2 vSize;
out vec4 vParams;
out vec4 vOutline;
#endif
#ifdef UI_OUTLINE
out float vEdge;
out vec4 vOutline;
#endif
void main() {
    vUv = aUv;
    vColor = aColor;
#ifdef UI_SHAPE
    vLocal = aLocal;
    vSize = aSize;
    vParams = aParams;
    vOutline = aOutline;
#endif
#ifdef UI_OUTLINE
    vEdge = 0.5 - aParams.w;
    vOutline = aOutline;
#endif
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

inline constexpr const char* kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
#ifdef UI_SHAPE
in vec2 vLocal;
in vec2 vSize;
in vec4 vParams;
in vec4 vOutline;
#endif
#ifdef UI_OUTLINE
in float vEdge;
in vec4 vOutline;
#endif
#if defined(UI_SPRITE) || defined(UI_SHAPE)
uniform sampler2D uSprites;
#else
uniform sampler2D uFont;
#endif
out vec4 fragColor;
const float PI = 3.14159265;
void main() {
#if defined(UI_SPRITE) || defined(UI_SHAPE)
    vec4 c = texture(uSprites, vUv) * vColor;
#endif
#ifdef UI_SHAPE
    float radius = vParams.z;
    if (radius > 0.0) {
        vec2 p = (vLocal - 0.5) * vSize;
        vec2 q = abs(p) - vSize * 0.5 + radius;
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
        c.a *= clamp(0.5 - d, 0.0, 1.0);
    }
    if (vParams.y >= 0.0) {
        // turns clockwise from the top, then from the sweep's start in its direction
        vec2 p = vLocal - 0.5;
        float turn = atan(p.x, -p.y) / (2.0 * PI);
        float swept = fract((turn - vOutline.x) * vOutline.y + 1.0);
        if (swept > vParams.y) discard;
    }
#endif
#if defined(UI_TEXT) || defined(UI_OUTLINE)
    float dist = texture(uFont, vUv).r;
    float w = max(fwidth(dist) * 0.7, 0.004);
    float fill = smoothstep(0.5 - w, 0.5 + w, dist);
#endif
#ifdef UI_TEXT
    vec4 c = vec4(vColor.rgb, vColor.a * fill);
#endif
#ifdef UI_OUTLINE
    float around = smoothstep(vEdge - w, vEdge + w, dist);
    vec4 c = vec4(mix(vOutline.rgb, vColor.rgb, fill), mix(vOutline.a * around, vColor.a, fill));
#endif
    if (c.a < 0.004) discard;
    fragColor = c;
}
)";

}  // namespace bb::glsl
