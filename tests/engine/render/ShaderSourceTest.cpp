// The shaders are written once, in GLSL ES 3.00; each context gets the version line it takes.
#include <gtest/gtest.h>

#include "engine/render/internal/ShaderProgram.h"

namespace {

using engine::gl::ShaderProgram;

// The rewriting works on text alone, so no GL context is needed and whole sources are compared.
TEST(ShaderSource, EachContextGetsTheVersionAndPrecisionItNeeds) {
    // Begins with a newline to end whatever version or precision line is put before it.
    const std::string body = "\nout vec4 c;\nvoid main() { c = vec4(1.0); }\n";
    const std::string withPrecision = "#version 300 es\nprecision highp float;" + body;
    const struct {
        const char* what;
        std::string source;
        // A precision line is added only when both are true and the source has none: GLSL ES gives
        // floats no default precision in fragment shaders, but does in vertex shaders.
        bool es, fragment;
        // Must match exactly: blanks before a recognized version line go, while a source with
        // another version or none comes back untouched.
        std::string expected;
    } cases[] = {
        {"desktop: 330 core", "#version 300 es" + body, false, true, "#version 330 core" + body},
        {"desktop keeps the precision", withPrecision, false, true,
         "#version 330 core\nprecision highp float;" + body},
        {"ES fragment without precision: mediump", "#version 300 es" + body, true, true,
         "#version 300 es\nprecision mediump float;" + body},
        {"ES fragment with its own precision: unchanged", withPrecision, true, true, withPrecision},
        {"ES vertex: unchanged", "#version 300 es" + body, true, false, "#version 300 es" + body},
        {"leading blank lines", "\n  #version 300 es" + body, false, false, "#version 330 core" + body},
        {"another version: left to the compiler", "#version 310 es" + body, false, true,
         "#version 310 es" + body},
        {"no version line: left to the compiler", body, true, true, body},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShaderProgram::SourceForContext(c.source, c.es, c.fragment), c.expected) << c.what;
}

}  // namespace
