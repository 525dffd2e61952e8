/*
 * Two helpers for the GL code: one replaces a buffer's whole contents, the other drains the error
 * queue into text.
 */
#include "engine/render/internal/Gl.h"

namespace engine::gl {

void Refill(GLenum target, GLuint buffer, size_t bytes, const void* data, GLenum usage) {
    // The buffer stays bound afterwards. Callers rely on that: glVertexAttribPointer takes its
    // source from GL_ARRAY_BUFFER, and a bound vertex array remembers its GL_ELEMENT_ARRAY_BUFFER.
    glBindBuffer(target, buffer);
    glBufferData(target, GLsizeiptr(bytes), nullptr, usage);
    glBufferSubData(target, 0, GLsizeiptr(bytes), data);
}

std::string TakeErrors() {
    std::string text;
    // glGetError returns one error per call, so it is repeated until the queue is empty; the limit
    // of 16 ends the loop if a context reports an error on every call.
    for (int guard = 0; guard < 16; ++guard) {
        GLenum e = glGetError();
        if (e == GL_NO_ERROR) break;
        if (!text.empty()) text += ", ";
        switch (e) {
            case GL_INVALID_ENUM:
                text += "GL_INVALID_ENUM";
                break;
            case GL_INVALID_VALUE:
                text += "GL_INVALID_VALUE";
                break;
            case GL_INVALID_OPERATION:
                text += "GL_INVALID_OPERATION";
                break;
            case GL_INVALID_FRAMEBUFFER_OPERATION:
                text += "GL_INVALID_FRAMEBUFFER_OPERATION";
                break;
            case GL_OUT_OF_MEMORY:
                text += "GL_OUT_OF_MEMORY";
                break;
            default:
                text += "GL error " + std::to_string(e);
                break;
        }
    }
    return text;
}

}  // namespace engine::gl
