/*
 * Copies the `instances` vector into one GL buffer and describes its layout to the bound vertex
 * array. Upload must come before the draws; Bind can then be repeated with another starting entry,
 * since it changes attribute pointers and no data.
 */
#include "engine/render/internal/InstanceBuffer.h"

#include <cstddef>
#include <cstdint>

namespace engine::gl {

InstanceBuffer::InstanceBuffer() { glGenBuffers(1, &buffer_); }

InstanceBuffer::~InstanceBuffer() { glDeleteBuffers(1, &buffer_); }

size_t InstanceBuffer::Upload() {
    const size_t bytes = instances.size() * sizeof(Instance);
    if (bytes) Refill(GL_ARRAY_BUFFER, buffer_, bytes, instances.data(), GL_STREAM_DRAW);
    return bytes;
}

void InstanceBuffer::Bind(size_t first) const {
    constexpr GLsizei stride = sizeof(Instance);
    // The starting entry goes into the pointers themselves, so first = 10 shifts each one by ten
    // whole entries.
    const uintptr_t base = first * sizeof(Instance);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    auto slot = [&](GLuint at, GLint components, uintptr_t offset) {
        glVertexAttribPointer(at, components, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(base + offset));
        glVertexAttribDivisor(at, 1);
        glEnableVertexAttribArray(at);
    };
    // A matrix attribute occupies one slot per column.
    for (GLuint column = 0; column < 4; ++column)
        slot(kModel + column, 4, offsetof(Instance, model) + column * sizeof(glm::vec4));
    for (GLuint column = 0; column < 3; ++column)
        slot(kNormalMatrix + column, 3, offsetof(Instance, normalMatrix) + column * sizeof(glm::vec3));
    slot(kAlpha, 1, offsetof(Instance, alpha));
}

}  // namespace engine::gl
