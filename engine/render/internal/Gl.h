#pragma once
// OpenGL for the renderer's .cpp files only. No loader: GLVND's libOpenGL exports the
// entry points, declared here with GL_GLEXT_PROTOTYPES (set by the build).
#include <GL/gl.h>
#include <GL/glext.h>

#include <cstddef>
#include <string>

namespace engine::gl {

// Attribute slots shared by every shader (see Shader.h).
enum Attribute : GLuint { kPosition = 0, kNormal = 1, kColor = 2, kUV = 3, kUV2 = 4, kAttributeCount = 5 };
// Per-instance slots (InstanceBuffer.h): a mat4 takes four slots, a mat3 three.
enum InstanceAttribute : GLuint { kModel = 5, kNormalMatrix = 9, kAlpha = 12 };

// Refills a buffer, orphaning its old storage first (glBufferData with no data): the
// driver hands out fresh memory instead of waiting for draws still reading the old one.
void Refill(GLenum target, GLuint buffer, size_t bytes, const void* data, GLenum usage);

// The pending GL error as text ("" when none), clearing every queued error.
std::string TakeErrors();

}  // namespace engine::gl
