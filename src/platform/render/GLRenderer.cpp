/*
 * Queues a frame's meshes, shadows and particles in lists and hands them to OpenGL when the frame
 * ends. The order there is opaque meshes, shadows, transparent meshes, particles and then the UI,
 * because blended things must be tested against finished opaque depth. Setup builds the programs,
 * meshes, vertex layouts and both atlases once. The start of a frame clears the lists and derives
 * the matrices and view planes that culling and billboards read, so it must come before anything
 * is queued. Each pass sets GL state that the next one relies on.
 */
#include "render/GLRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "render/GLGpu.h"
#include "render/FontAtlasCache.h"
#include "render/GLShaders.h"
#include "log/Log.h"
#include "render/PrimitiveMesh.h"
#include "render/SpriteAtlas.h"
#include "render/SpriteSheet.h"

namespace bb {

namespace {
constexpr int kFontAtlasSize = 1024;

/// The shader or program when its build status is fine; otherwise logs the driver's reason
/// ("shader mesh does not compile: …"), deletes it and gives 0.
GLuint built(GLuint object, GLenum status, PFNGLGETSHADERIVPROC getStatus, PFNGLGETSHADERINFOLOGPROC getLog,
             PFNGLDELETESHADERPROC destroy, const char* what, const char* name, const char* failure) {
    GLint ok = 0;
    getStatus(object, status, &ok);
    if (ok) return object;
    char info[2048];
    getLog(object, sizeof info, nullptr, info);
    log::error("renderer: ", what, " ", name, " ", failure, ": ", info);
    destroy(object);
    return 0;
}

GLuint compile(GLenum type, const char* source, const char* name) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return built(shader, GL_COMPILE_STATUS, glGetShaderiv, glGetShaderInfoLog, glDeleteShader, "shader", name,
                 "does not compile");
}

GLuint link(const char* vertex, const char* fragment, const char* name) {
    GLuint vs = compile(GL_VERTEX_SHADER, vertex, name), fs = compile(GL_FRAGMENT_SHADER, fragment, name);
    if (!vs || !fs) return 0;
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Deleting an attached shader only marks it; the driver frees it together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    return built(program, GL_LINK_STATUS, glGetProgramiv, glGetProgramInfoLog, glDeleteProgram, "program", name,
                 "does not link");
}

/// A new vertex array, bound, with a new vertex buffer bound for its attributes.
void vertexArray(GLuint& vao, GLuint& buffer) {
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
}

// Records whichever buffer is bound to GL_ARRAY_BUFFER at the time of the call, in the bound
// vertex array. Both must therefore be bound first. The offset travels as a pointer because that
// is the GL signature, and a divisor of 1 moves the attribute on once per instance instead of once
// per vertex.
void attrib(GLuint index, int components, std::size_t stride, std::size_t offset, bool perInstance = false) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, components, GL_FLOAT, GL_FALSE, GLsizei(stride), reinterpret_cast<void*>(offset));
    glVertexAttribDivisor(index, perInstance ? 1 : 0);
}

}  // namespace

GLRenderer::GLRenderer() : gpu_(std::make_unique<Gpu>()) {}
// Defined here because Gpu is a complete type in this file. Its destructor makes GL calls, so the
// context must still be current.
GLRenderer::~GLRenderer() = default;

std::unique_ptr<GLRenderer> GLRenderer::create() {
    std::unique_ptr<GLRenderer> renderer(new GLRenderer());
    // A half-built renderer can be dropped at any step: names not yet created are 0, which the GL
    // delete calls ignore.
    if (!renderer->init()) return nullptr;
    return renderer;
}

bool GLRenderer::init() {
    Gpu& g = *gpu_;
    g.meshProgram = link(glsl::kMeshVertex, glsl::kMeshFragment, "mesh");
    g.quadProgram = link(glsl::kQuadVertex, glsl::kQuadFragment, "quad");
    // The position in this list is the index into uiPrograms, so reordering it changes which
    // program each UI kind gets.
    static constexpr const char* kUiDefines[kUiKinds] = {"UI_SPRITE", "UI_SHAPE", "UI_TEXT", "UI_OUTLINE"};
    for (int k = 0; k < kUiKinds; ++k) {
        // GLSL wants #version ahead of everything but comments and blanks, so the header supplies
        // it, then the define that selects the variant of the shared source.
        const std::string head = std::string("#version 330 core\n#define ") + kUiDefines[k] + "\n";
        g.uiPrograms[std::size_t(k)] = link((head + glsl::kUiVertex).c_str(), (head + glsl::kUiFragment).c_str(), kUiDefines[k]);
        if (!g.uiPrograms[std::size_t(k)]) return false;
    }
    if (!g.meshProgram || !g.quadProgram) return false;

    // One instance buffer serves all primitives. Its attributes are not set here but in
    // drawMeshes, after each upload.
    glGenBuffers(1, &g.instances);
    for (std::size_t p = 0; p < kPrimitiveCount; ++p) {
        const MeshData data = buildPrimitiveMesh(Primitive(p));
        Gpu::Mesh& m = g.meshes[p];
        vertexArray(m.vao, m.vertices);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.vertices.size() * sizeof(MeshVertex)), data.vertices.data(),
                     GL_STATIC_DRAW);
        attrib(0, 3, sizeof(MeshVertex), offsetof(MeshVertex, position));
        attrib(1, 3, sizeof(MeshVertex), offsetof(MeshVertex, normal));
        glGenBuffers(1, &m.indices);
        // The element buffer binding is part of the vertex array, so this must happen while the
        // mesh's own array is bound.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(data.indices.size() * sizeof(std::uint32_t)),
                     data.indices.data(), GL_STATIC_DRAW);
        m.count = GLsizei(data.indices.size());
        // The farthest vertex from the origin gives the culling radius; a cube with corners at 0.5
        // on each axis would give about 0.866.
        for (const MeshVertex& v : data.vertices) m.radius = std::max(m.radius, glm::length(v.position));
    }

    vertexArray(g.quadVao, g.quads);
    attrib(0, 3, sizeof(QuadVertex), offsetof(QuadVertex, position));
    attrib(1, 2, sizeof(QuadVertex), offsetof(QuadVertex, uv));
    attrib(2, 4, sizeof(QuadVertex), offsetof(QuadVertex, color));

    vertexArray(g.uiVao, g.uiBuffer);
    attrib(0, 2, sizeof(UiVertex), offsetof(UiVertex, position));
    attrib(1, 2, sizeof(UiVertex), offsetof(UiVertex, uv));
    attrib(2, 4, sizeof(UiVertex), offsetof(UiVertex, color));
    attrib(3, 2, sizeof(UiVertex), offsetof(UiVertex, local));
    attrib(4, 2, sizeof(UiVertex), offsetof(UiVertex, size));
    attrib(5, 4, sizeof(UiVertex), offsetof(UiVertex, params));
    attrib(6, 4, sizeof(UiVertex), offsetof(UiVertex, outline));
    // Unbound so that later buffer calls cannot alter the UI's vertex array.
    glBindVertexArray(0);

    glGenTextures(1, &g.spriteTexture);
    uploadSprites();

    // Regular glyphs in the top half of the font atlas, bold ones in the bottom half: read
    // from the cache folder when a good bake of these fonts is there, else baked and kept.
    Font& regular = const_cast<Font&>(font(false));
    Font& bold = const_cast<Font&>(font(true));
    std::vector<std::uint8_t> fontPixels;
    const std::string cachePath = FontAtlasCache::defaultPath();
    std::string why;
    if (!FontAtlasCache::load(cachePath, regular, bold, kFontAtlasSize, fontPixels, &why)) {
        // A failed load leaves the pixels empty, so they are sized here. Zero reads as far outside
        // a glyph, which keeps the gaps between glyphs blank.
        fontPixels.assign(std::size_t(kFontAtlasSize) * kFontAtlasSize, 0);
        // The bold half is baked only if the regular one fitted, and only a complete bake is
        // saved. Neither failure stops the renderer; it goes on with the pixels it has.
        const bool baked = regular.bake(fontPixels.data(), kFontAtlasSize, kFontAtlasSize, 0, kFontAtlasSize / 2) &&
                           bold.bake(fontPixels.data(), kFontAtlasSize, kFontAtlasSize, kFontAtlasSize / 2,
                                     kFontAtlasSize / 2);
        if (baked && FontAtlasCache::save(cachePath, regular, bold, kFontAtlasSize, fontPixels))
            log::info("font: atlas baked and kept in ", cachePath, " (", why, ")");
    }
    glGenTextures(1, &g.fontTexture);
    glBindTexture(GL_TEXTURE_2D, g.fontTexture);
    // Rows are tightly packed single bytes, while GL assumes rows aligned to 4 by default. The
    // width of 1024 fits either way, but a width such as 1022 would be read skewed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kFontAtlasSize, kFontAtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE,
                 fontPixels.data());
    // This texture has no mipmaps, and the default minifying filter needs them; without this line
    // the texture would be incomplete and could not be sampled properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    // GL holds an error until it is asked for, so this one check covers the calls above and turns
    // a setup error into a failed start.
    if (GLenum error = glGetError(); error != GL_NO_ERROR) {
        log::error("renderer: GL error ", error, " while setting up");
        return false;
    }
    return true;
}

// Serves both setup and later reloads: the texture name stays and its storage is replaced, so
// nothing that refers to it needs updating.
void GLRenderer::uploadSprites() {
    const RgbaImage sprites = buildSpriteAtlas();
    // Remembered so that onBegin can notice a newer sheet by comparing numbers.
    spriteGeneration_ = SpriteSheet::generation();
    glBindTexture(GL_TEXTURE_2D, gpu_->spriteTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, sprites.width, sprites.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 sprites.pixels.data());
    // Mipmaps come from the level just uploaded, so they are made again each time; otherwise
    // distant sprites would show the old sheet.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void GLRenderer::onBegin(const FrameView& view) {
    // A sheet loaded after the renderer opened (or loaded again) is drawn anew.
    if (spriteGeneration_ != SpriteSheet::generation()) uploadSprites();
    for (auto& list : opaque_) list.clear();
    for (auto& list : transparent_) list.clear();
    shadows_.clear();
    particles_.clear();
    ui_.clear();
    uiRuns_.clear();
    // Needs a viewport height above zero.
    const float aspect = float(view.viewport.x) / float(view.viewport.y);
    viewMatrix_ = view.camera.view();
    viewProj_ = view.camera.projection(aspect) * viewMatrix_;
    // The planes of the view volume, facing inwards and of unit length.
    const auto row = [this](int i) { return glm::vec4(viewProj_[0][i], viewProj_[1][i], viewProj_[2][i], viewProj_[3][i]); };
    // glm stores columns first, so a row is gathered across the four columns.
    const glm::vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    // A point is in view when -w <= x <= w, and likewise for y and z. Moving everything to one
    // side gives row 3 plus or minus another row, which must not be negative: left, right, bottom,
    // top, near, far.
    frustum_ = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    // With a unit normal, the plane test in outsideView yields a true distance that can be
    // compared with a radius. The floor avoids dividing by zero for a degenerate matrix.
    for (glm::vec4& plane : frustum_) plane /= std::max(glm::length(glm::vec3(plane)), 1e-12f);
}

bool GLRenderer::outsideView(Primitive primitive, const glm::mat4& model) const {
    const glm::vec3 centre(model[3]);
    const float scale = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                                  glm::length(glm::vec3(model[2]))});
    const float radius = gpu_->meshes[std::size_t(primitive)].radius * scale;
    for (const glm::vec4& plane : frustum_)
        if (glm::dot(glm::vec3(plane), centre) + plane.w < -radius) return true;
    return false;
}

void GLRenderer::onMesh(Primitive primitive, const glm::mat4& model, const glm::vec4& color) {
    // Most of the street is off screen: what cannot be seen costs the rasteriser nothing.
    if (outsideView(primitive, model)) return;
    auto& list = color.a < 0.999f ? transparent_ : opaque_;
    // The inverse transpose keeps normals square to the surface under uneven scaling: a scale of
    // (1, 4, 1) multiplies them by (1, 0.25, 1). It requires a model matrix that can be inverted.
    list[std::size_t(primitive)].push_back({model, color, glm::inverseTranspose(glm::mat3(model))});
}

void GLRenderer::onShadow(const glm::vec3& groundPoint, float radius, float opacity) {
    // Raised slightly above the ground so the two surfaces do not share a depth; drawQuads adds a
    // polygon offset to this.
    const glm::vec3 p = groundPoint + glm::vec3(0, 0.015f, 0);
    const glm::vec4 color(0.02f, 0.02f, 0.05f, glm::clamp(opacity, 0.0f, 1.0f));
    const SpriteUv uv = spriteUv(SpriteId::SoftCircle);
    const glm::vec3 x(radius, 0, 0), z(0, 0, radius);
    // Two triangles flat in the XZ plane that share the diagonal from -x-z to x+z, with the
    // texture corners following the same path.
    for (auto [corner, tex] : {std::pair{-x - z, uv.uv0}, std::pair{x - z, glm::vec2(uv.uv1.x, uv.uv0.y)},
                               std::pair{x + z, uv.uv1}, std::pair{-x - z, uv.uv0}, std::pair{x + z, uv.uv1},
                               std::pair{-x + z, glm::vec2(uv.uv0.x, uv.uv1.y)}})
        shadows_.push_back({p + corner, tex, color});
}

void GLRenderer::onParticle(const Particle& particle) {
    // Billboard axes: the camera's right and up in world space, turned by the rotation.
    const glm::vec3 right(viewMatrix_[0][0], viewMatrix_[1][0], viewMatrix_[2][0]);
    const glm::vec3 up(viewMatrix_[0][1], viewMatrix_[1][1], viewMatrix_[2][1]);
    // The rotation is in degrees. At 90 the cosine is 0 and the sine 1, so the quad's right axis
    // becomes the camera's up and its up axis becomes the camera's left: a counter-clockwise turn
    // on screen.
    const float a = glm::radians(particle.rotation), c = std::cos(a), s = std::sin(a);
    const float h = particle.size * 0.5f;
    const glm::vec3 u = (right * c + up * s) * h, v = (up * c - right * s) * h;
    const SpriteUv uv = spriteUv(particle.sprite);
    const glm::vec3& p = particle.position;
    // The lower corners take uv1.y and the upper ones uv0.y, because v grows downwards in the
    // sprite atlas.
    const QuadVertex q[4] = {{p - u - v, {uv.uv0.x, uv.uv1.y}, particle.color},
                             {p + u - v, {uv.uv1.x, uv.uv1.y}, particle.color},
                             {p + u + v, {uv.uv1.x, uv.uv0.y}, particle.color},
                             {p - u + v, {uv.uv0.x, uv.uv0.y}, particle.color}};
    particles_.insert(particles_.end(), {q[0], q[1], q[2], q[0], q[2], q[3]});
}

// Draws each primitive's list with one instanced call. The mesh program must already be in use.
// Sorting happens within a list, so distance order holds among instances of one primitive, while
// the primitives themselves follow in index order.
void GLRenderer::drawMeshes(bool transparent) {
    Gpu& g = *gpu_;
    auto& lists = transparent ? transparent_ : opaque_;
    const glm::vec3 eye = frameView().camera.position;
    for (std::size_t p = 0; p < kPrimitiveCount; ++p) {
        auto& list = lists[p];
        if (list.empty()) continue;
        // Opaque near to far so hidden fragments fail the depth test early; blended far to near.
        const auto distance = [&eye](const Instance& i) { return glm::dot(glm::vec3(i.model[3]) - eye, glm::vec3(i.model[3]) - eye); };
        if (transparent)
            std::sort(list.begin(), list.end(), [&](const Instance& a, const Instance& b) { return distance(a) > distance(b); });
        else
            std::sort(list.begin(), list.end(), [&](const Instance& a, const Instance& b) { return distance(a) < distance(b); });
        const Gpu::Mesh& m = g.meshes[p];
        glBindVertexArray(m.vao);
        // Must come before the attrib calls: it leaves the instance buffer bound, and they point
        // at whatever is bound. GL keeps commands in order, so refilling the buffer for the next
        // primitive does not disturb draws already issued.
        upload(g.instances, g.instanceCapacity, list.data(), list.size() * sizeof(Instance));
        // A matrix attribute takes one slot per column, so the model fills slots 2 to 5, the
        // colour 6 and the normal matrix 7 to 9.
        for (int column = 0; column < 4; ++column)
            attrib(GLuint(2 + column), 4, sizeof(Instance), offsetof(Instance, model) + sizeof(glm::vec4) * column, true);
        attrib(6, 4, sizeof(Instance), offsetof(Instance, color), true);
        for (int column = 0; column < 3; ++column)
            attrib(GLuint(7 + column), 3, sizeof(Instance), offsetof(Instance, normal) + sizeof(glm::vec3) * column, true);
        glDrawElementsInstanced(GL_TRIANGLES, m.count, GL_UNSIGNED_INT, nullptr, GLsizei(list.size()));
        ++stats_.drawCalls;
    }
}

// Expects the caller to have set the quad program's other uniforms, the sprite texture and the
// blend state. An empty list leaves the current program untouched, so callers cannot count on this
// one being bound afterwards.
void GLRenderer::drawQuads(std::vector<QuadVertex>& quads, bool shadows) {
    if (quads.empty()) return;
    Gpu& g = *gpu_;
    glUseProgram(g.quadProgram);
    glUniform1i(g.uniform(g.quadProgram, "uFogFades"), shadows ? 1 : 0);
    glBindVertexArray(g.quadVao);
    upload(g.quads, g.quadCapacity, quads.data(), quads.size() * sizeof(QuadVertex));
    if (shadows) {
        // lifted towards the camera so they never fight the ground they lie on
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(-1.0f, -4.0f);
    }
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(quads.size()));
    glDisable(GL_POLYGON_OFFSET_FILL);
    ++stats_.drawCalls;
}

void GLRenderer::onEnd() {
    Gpu& g = *gpu_;
    const FrameView& view = frameView();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, view.viewport.x, view.viewport.y);
    const glm::vec4 clear = view.camera.clearColor;
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    // Clearing obeys the depth mask, so with writes off the old depth values would survive into
    // this frame.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // the left-handed view mirrors the meshes' counter-clockwise fronts
    glDisable(GL_BLEND);

    // The small downward nudge gives a zero direction a length to divide by, so it becomes
    // straight down instead of NaN. For ordinary directions it is negligible.
    const glm::vec3 lightDir = glm::normalize(view.light.direction + glm::vec3(0, -1e-6f, 0));
    const glm::vec3 lightColor = view.light.color * view.light.intensity;
    // Fog takes the clear colour, so distant meshes fade into the background.
    const glm::vec3 fogColor(clear);
    const glm::vec2 fog(view.fogStart, view.fogEnd);

    glUseProgram(g.meshProgram);
    glUniformMatrix4fv(g.uniform(g.meshProgram, "uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj_));
    const glm::vec3 toLight = -lightDir;
    const glm::vec3 rimTint = 0.22f * (view.light.ambient + 0.3f);
    // The mesh program gets the start and the reciprocal of the range, unlike the quad program,
    // which gets start and end. Fog from 20 to 60 gives (20, 0.025). The floor covers a start and
    // end that coincide.
    const glm::vec2 meshFog(view.fogStart, 1.0f / std::max(view.fogEnd - view.fogStart, 0.001f));
    glUniform3fv(g.uniform(g.meshProgram, "uToLight"), 1, glm::value_ptr(toLight));
    glUniform3fv(g.uniform(g.meshProgram, "uRimTint"), 1, glm::value_ptr(rimTint));
    glUniform3fv(g.uniform(g.meshProgram, "uLightColor"), 1, glm::value_ptr(lightColor));
    glUniform3fv(g.uniform(g.meshProgram, "uAmbient"), 1, glm::value_ptr(view.light.ambient));
    glUniform3fv(g.uniform(g.meshProgram, "uCameraPos"), 1, glm::value_ptr(view.camera.position));
    glUniform3fv(g.uniform(g.meshProgram, "uFogColor"), 1, glm::value_ptr(fogColor));
    glUniform2fv(g.uniform(g.meshProgram, "uFog"), 1, glm::value_ptr(meshFog));
    drawMeshes(false);

    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, g.spriteTexture);
    glUseProgram(g.quadProgram);
    glUniformMatrix4fv(g.uniform(g.quadProgram, "uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj_));
    glUniform3fv(g.uniform(g.quadProgram, "uCameraPos"), 1, glm::value_ptr(view.camera.position));
    glUniform3fv(g.uniform(g.quadProgram, "uFogColor"), 1, glm::value_ptr(fogColor));
    glUniform2fv(g.uniform(g.quadProgram, "uFog"), 1, glm::value_ptr(fog));
    glUniform1i(g.uniform(g.quadProgram, "uSprites"), 0);
    glEnable(GL_BLEND);
    // Alpha has its own factors so the frame stays opaque: 0.5 drawn over 1 gives 0.5 + 0.5 = 1,
    // where the colour factors would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Blended surfaces are still tested against opaque depth but write none, so they cannot hide
    // one another.
    glDepthMask(GL_FALSE);
    // Lets quads show whichever way they are wound. It stays off for the transparent meshes, so
    // their back faces are drawn too.
    glDisable(GL_CULL_FACE);
    drawQuads(shadows_, true);

    // The shadows may have switched programs. Uniform values belong to the program, so those set
    // for the opaque pass still hold.
    glUseProgram(g.meshProgram);
    drawMeshes(true);
    drawQuads(particles_, false);

    glDepthMask(GL_TRUE);
    // The UI covers the scene whatever its depth, and its own layering comes from draw order.
    glDisable(GL_DEPTH_TEST);
    drawUi();
    glBindVertexArray(0);
    if (GLenum error = glGetError(); error != GL_NO_ERROR) log::error("renderer: GL error ", error, " in frame");
}

void GLRenderer::finish() { glFinish(); }

// Must run after the frame is drawn and before the buffers are swapped, since a swap leaves the
// back buffer's contents undefined.
RgbaImage GLRenderer::readFrame() {
    const glm::ivec2 size = frameView().viewport;
    RgbaImage image;
    image.width = size.x;
    image.height = size.y;
    std::vector<std::uint8_t> flipped(std::size_t(size.x) * size.y * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    image.pixels.resize(flipped.size());
    const std::size_t row = std::size_t(size.x) * 4;
    // GL returns the bottom row first and the image wants the top one first: at a height of 720,
    // output row 0 comes from row 719.
    for (int y = 0; y < size.y; ++y)
        std::copy_n(&flipped[std::size_t(size.y - 1 - y) * row], row, &image.pixels[std::size_t(y) * row]);
    // Alpha is forced to full, so the image is opaque whatever blending or the framebuffer format
    // left there.
    for (std::size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
    return image;
}

}  // namespace bb
