#pragma once
// A linked GL program and the uniform locations the renderer sets on it, looked up once.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/internal/Gl.h"

namespace engine::gl {

class ShaderProgram {
public:
    // nullptr with the compiler's or linker's log in `error`. The sources are GLSL ES 3.00,
    // made fit for the current context first (SourceForContext).
    static std::unique_ptr<ShaderProgram> Build(const std::string& vertexSource,
                                                const std::string& fragmentSource, std::string& error);
    // A "#version 300 es" source as the context wants it: a desktop context gets
    // "#version 330 core" (drivers need not take ES shaders there; precision qualifiers are
    // allowed and ignored), and an ES fragment stage without a default float precision gets
    // mediump, which ES requires. Any other version line is left to the compiler to judge.
    static std::string SourceForContext(const std::string& source, bool es, bool fragment);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    GLuint id() const { return id_; }
    // -1 when the program has no such active uniform.
    GLint Location(const std::string& name);
    GLint LocationOf(int propertyId);  // by Shader::PropertyToID id

    // Uniforms every drawing shader may use.
    GLint model = -1, normalMatrix = -1, viewProjection = -1, color = -1;
    GLint lightDirection = -1, lightColor = -1, ambient = -1, cameraPosition = -1, time = -1;
    // Reads its placement per instance (a_model), so one draw covers many objects.
    bool instanced = false;
    // The frame in which the per-frame uniforms were last set on this program.
    long frameUniformsSet = -1;

private:
    ShaderProgram() = default;
    GLuint id_ = 0;
    std::unordered_map<std::string, GLint> byName_;
    std::vector<GLint> byProperty_;  // -2: not looked up yet
};

}  // namespace engine::gl
