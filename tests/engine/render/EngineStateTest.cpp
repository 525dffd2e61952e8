#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/ShaderGlobals.h"

namespace {

// What one engine sets up is its own: a second engine alive at the same time sees none of it.
TEST(EngineState, TwoEnginesShareNoShaderValues) {
    engine::Engine first, second;
    first.Get<engine::ShaderGlobals>().SetFloat("_UnscaledTime", 2.5f);
    EXPECT_EQ(first.Get<engine::ShaderGlobals>().GetFloat("_UnscaledTime"), 2.5f);
    EXPECT_EQ(second.Get<engine::ShaderGlobals>().GetFloat("_UnscaledTime"), 0.0f);
    EXPECT_TRUE(second.Get<engine::ShaderGlobals>().Values().empty());
}

}  // namespace
