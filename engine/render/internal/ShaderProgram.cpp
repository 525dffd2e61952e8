/*
 * Compiles a vertex and a fragment source into a program and caches where its uniforms are. Build
 * adapts each source to the current context, compiles both stages, fixes the attribute slots,
 * links, and then fills the public locations through Location. LocationOf puts an array indexed by
 * property id in front of that name lookup, so repeated material updates avoid hashing strings. A
 * GL context must be current throughout, destruction included.
 */
#include "engine/render/internal/ShaderProgram.h"

#include <sstream>
#include <string_view>

#include "engine/render/Shader.h"

namespace engine::gl {
namespace {

constexpr std::string_view kEsVersion = "#version 300 es";

// ES contexts start their version string with "OpenGL ES". A null string counts as desktop.
bool CurrentContextIsEs() {
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return version && std::string_view(version).starts_with("OpenGL ES");
}

// A "precision <qualifier> float" statement anywhere in the text.
bool DeclaresFloatPrecision(std::string_view text) {
    for (size_t at = text.find("precision"); at != std::string_view::npos;
         at = text.find("precision", at + 1)) {
        // Three words fit in a short window. Comparing the whole first word skips longer names
        // such as "precisionScale", and the search then resumes one character further on.
        std::istringstream words{std::string(text.substr(at, 48))};
        std::string keyword, qualifier, type;
        words >> keyword >> qualifier >> type;
        if (keyword == "precision" && (type == "float" || type == "float;")) return true;
    }
    return false;
}

// Returns 0 with the log in `error` on failure, having already deleted the shader; on success the
// caller owns it.
GLuint CompileStage(GLenum stage, const std::string& source, std::string& error) {
    GLuint s = glCreateShader(stage);
    const std::string prepared =
        ShaderProgram::SourceForContext(source, CurrentContextIsEs(), stage == GL_FRAGMENT_SHADER);
    const char* text = prepared.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &length);
        // At least one byte is reserved even when the driver reports no log. Reading it back
        // through c_str() drops the terminator that the reported length includes.
        std::string log(size_t(std::max(length, 1)), '\0');
        glGetShaderInfoLog(s, length, nullptr, log.data());
        error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " stage: " + log.c_str();
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

std::string ShaderProgram::SourceForContext(const std::string& source, bool es, bool fragment) {
    // The version line comes first; only blank space may stand before it.
    const size_t start = source.find_first_not_of(" \t\r\n");
    if (start == std::string::npos || source.compare(start, kEsVersion.size(), kEsVersion) != 0)
        return source;
    size_t lineEnd = source.find('\n', start);
    if (lineEnd == std::string::npos) lineEnd = source.size();
    if (std::string_view(source)
            .substr(start + kEsVersion.size(), lineEnd - start - kEsVersion.size())
            .find_first_not_of(" \t\r") != std::string_view::npos)
        return source;  // something after "es" on the line: not ours to rewrite
    // This begins with the line break, or is empty, so the replacement version line needs no break
    // of its own.
    std::string rest = source.substr(lineEnd);
    if (!es) return "#version 330 core" + rest;
    // ES gives vertex shaders a default float precision, so only fragment shaders may need one
    // added.
    if (!fragment || DeclaresFloatPrecision(rest)) return source;
    // The version directive must stay first, so the precision goes right below it. That moves
    // later lines down by one in compiler logs.
    return std::string(kEsVersion) + "\nprecision mediump float;" + rest;
}

std::unique_ptr<ShaderProgram> ShaderProgram::Build(const std::string& vertexSource,
                                                    const std::string& fragmentSource, std::string& error) {
    GLuint vs = CompileStage(GL_VERTEX_SHADER, vertexSource, error);
    if (!vs) return nullptr;
    GLuint fs = CompileStage(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fs) {
        glDeleteShader(vs);
        return nullptr;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    // The same slots as the shaders' layout qualifiers, for shaders that leave them out.
    glBindAttribLocation(program, kPosition, "a_position");
    glBindAttribLocation(program, kNormal, "a_normal");
    glBindAttribLocation(program, kColor, "a_color");
    glBindAttribLocation(program, kUV, "a_uv");
    glBindAttribLocation(program, kUV2, "a_uv2");
    // A matrix takes consecutive slots from the one named: four for a_model, three for
    // a_normalMatrix.
    glBindAttribLocation(program, kModel, "a_model");
    glBindAttribLocation(program, kNormalMatrix, "a_normalMatrix");
    glBindAttribLocation(program, kAlpha, "a_alpha");
    // Slot bindings take effect only at a link, so they all have to come before it.
    glLinkProgram(program);
    // GL keeps attached shaders alive until the program goes, so both can be released whether or
    // not the link worked.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::string log(size_t(std::max(length, 1)), '\0');
        glGetProgramInfoLog(program, length, nullptr, log.data());
        error = std::string("link: ") + log.c_str();
        glDeleteProgram(program);
        return nullptr;
    }
    std::unique_ptr<ShaderProgram> p(new ShaderProgram());
    // Location queries id_, so it must be set before the lookups below.
    p->id_ = program;
    p->model = p->Location("u_model");
    p->normalMatrix = p->Location("u_normalMatrix");
    p->viewProjection = p->Location("u_viewProjection");
    p->color = p->Location("_Color");
    p->lightDirection = p->Location("u_lightDirection");
    p->lightColor = p->Location("u_lightColor");
    p->ambient = p->Location("u_ambient");
    p->cameraPosition = p->Location("u_cameraPosition");
    p->time = p->Location("u_time");
    p->instanced = glGetAttribLocation(program, "a_model") >= 0;
    return p;
}

ShaderProgram::~ShaderProgram() {
    if (id_) glDeleteProgram(id_);
}

// Misses are cached too: a name the program lacks stores -1 and is not asked for again.
GLint ShaderProgram::Location(const std::string& name) {
    auto it = byName_.find(name);
    if (it != byName_.end()) return it->second;
    GLint location = glGetUniformLocation(id_, name.c_str());
    byName_.emplace(name, location);
    return location;
}

GLint ShaderProgram::LocationOf(int propertyId) {
    if (propertyId < 0) return -1;
    // Ids index the array directly. If it holds 2 entries, id 5 grows it to 6 and marks the new
    // ones -2, which stays distinct from -1, a finished lookup that found nothing.
    if (propertyId >= int(byProperty_.size())) byProperty_.resize(size_t(propertyId) + 1, -2);
    GLint& slot = byProperty_[size_t(propertyId)];
    if (slot == -2) slot = Location(Shader::PropertyName(propertyId));
    return slot;
}

}  // namespace engine::gl
