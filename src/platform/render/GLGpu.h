#pragma once
// GL objects of the GL renderer, shared by its 3D and UI halves. Internal to the renderer.
#include <epoxy/gl.h>

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "render/GLRenderer.h"

namespace bb {

// Grows a streaming buffer and uploads `bytes`.
inline void upload(GLuint buffer, std::size_t& capacity, const void* data, std::size_t bytes) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    if (bytes > capacity) {
        capacity = bytes * 3 / 2;
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(capacity), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), data);
}

struct GLRenderer::Gpu {
    struct Mesh {
        GLuint vao = 0, vertices = 0, indices = 0;
        GLsizei count = 0;
        float radius = 0.0f;  ///< of the sphere about the origin that holds every vertex
    };
    std::array<Mesh, kPrimitiveCount> meshes;
    GLuint meshProgram = 0, quadProgram = 0;
    std::array<GLuint, kUiKinds> uiPrograms{};
    GLuint instances = 0, quads = 0, uiBuffer = 0;
    std::size_t instanceCapacity = 0, quadCapacity = 0, uiCapacity = 0;
    GLuint quadVao = 0, uiVao = 0;
    GLuint spriteTexture = 0, fontTexture = 0;

    ~Gpu() {
        for (Mesh& m : meshes) {
            glDeleteVertexArrays(1, &m.vao);
            glDeleteBuffers(1, &m.vertices);
            glDeleteBuffers(1, &m.indices);
        }
        for (GLuint p : {meshProgram, quadProgram}) glDeleteProgram(p);
        for (GLuint p : uiPrograms) glDeleteProgram(p);
        for (GLuint b : {instances, quads, uiBuffer}) glDeleteBuffers(1, &b);
        for (GLuint v : {quadVao, uiVao}) glDeleteVertexArrays(1, &v);
        for (GLuint t : {spriteTexture, fontTexture}) glDeleteTextures(1, &t);
    }

    /// A uniform's location, asked of the driver once per program and name: a location stays
    /// fixed while its program lives, and every frame sets the same few.
    GLint uniform(GLuint program, const char* name) const {
        for (const Uniform& u : uniforms)
            if (u.program == program && u.name == name) return u.location;
        const GLint location = glGetUniformLocation(program, name);
        uniforms.push_back({program, name, location});
        return location;
    }

private:
    struct Uniform {
        GLuint program;
        std::string name;
        GLint location;
    };
    mutable std::vector<Uniform> uniforms;
};

}  // namespace bb
