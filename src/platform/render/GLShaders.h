#pragma once
// GLSL sources of the GL renderer's three programs.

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

inline constexpr const char* kMeshFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
uniform vec3 uFogColor;
uniform vec2 uFog;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 toLight = -normalize(uLightDir);
    vec3 toEye = normalize(uCameraPos - vWorld);
    float lambert = max(dot(n, toLight), 0.0);
    // sky light from above, a darker bounce from the ground
    vec3 ambient = mix(uAmbient * 0.5, uAmbient, n.y * 0.5 + 0.5);
    vec3 color = vColor.rgb * (ambient + uLightColor * lambert);
    float rim = pow(1.0 - max(dot(n, toEye), 0.0), 3.0);
    color += rim * 0.22 * (uAmbient + 0.3) * (vColor.rgb + 0.25);
    vec3 halfway = normalize(toLight + toEye);
    color += uLightColor * pow(max(dot(n, halfway), 0.0), 40.0) * 0.12 * step(0.0, dot(n, toLight));
    float dist = length(uCameraPos - vWorld);
    float fog = clamp((dist - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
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

inline constexpr const char* kUiVertex = R"(#version 330 core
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
out vec2 vLocal;
out vec2 vSize;
out vec4 vParams;
out vec4 vOutline;
void main() {
    vUv = aUv;
    vColor = aColor;
    vLocal = aLocal;
    vSize = aSize;
    vParams = aParams;
    vOutline = aOutline;
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

inline constexpr const char* kUiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
in vec2 vSize;
in vec4 vParams;
in vec4 vOutline;
uniform sampler2D uSprites;
uniform sampler2D uFont;
out vec4 fragColor;
const float PI = 3.14159265;
void main() {
    vec4 c;
    if (vParams.x < 0.5) {
        c = texture(uSprites, vUv) * vColor;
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
    } else {
        float dist = texture(uFont, vUv).r;
        float w = max(fwidth(dist) * 0.7, 0.004);
        float fill = smoothstep(0.5 - w, 0.5 + w, dist);
        if (vParams.w > 0.0) {
            float edge = 0.5 - vParams.w;
            float around = smoothstep(edge - w, edge + w, dist);
            c = vec4(mix(vOutline.rgb, vColor.rgb, fill), mix(vOutline.a * around, vColor.a, fill));
        } else {
            c = vec4(vColor.rgb, vColor.a * fill);
        }
    }
    if (c.a < 0.004) discard;
    fragColor = c;
}
)";

}  // namespace bb::glsl
