/*
 * Checks that an engine constructs and can create an object.
 */
#include <gtest/gtest.h>
#include "engine/core/Engine.h"
TEST(Smoke, builds) { engine::Engine e; EXPECT_NE(e.CreateGameObject("a"), nullptr); }
