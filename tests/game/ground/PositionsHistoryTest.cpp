/*
 * Checks the trail of points an object leaves behind it and the lookup of a place some distance
 * back along that trail. Two tests fill the trail by hand and run no frames, so nothing is
 * recorded on top; the last lets frames record it.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/ground/PositionsHistory.h"

namespace {

struct PositionsHistoryFixture : ::testing::Test {
    engine::Engine engine;
    // Built from engine, so it has to be declared after it.
    PositionsHistory* history = engine.CreateGameObject("Mover")->AddComponent<PositionsHistory>();
};

TEST_F(PositionsHistoryFixture, MeasuresBackFromTheCurrentPositionCountingEachStepAsOneSpacing) {
    history->distanceBetweenPoints = 1;
    history->positions = {{0, 0, 0}, {1.2f, 0, 0}, {2.5f, 0, 0}, {3.7f, 0, 0}};
    history->transform()->SetPosition({4.0f, 0, 0});
    // Three gaps of one spacing each, although the points span 3.7.
    EXPECT_FLOAT_EQ(history->GetLength(), 3);
    const struct {
        float back, x;
    } cases[] = {{0.5f, 3.85f}, {1.5f, 3.1f}, {0, 4.0f}, {3, 0}, {7, 0}, {-2, 4.0f}};
    for (const auto& c : cases)
        EXPECT_NEAR(history->GetHistoryPosition(c.back).x, c.x, 1e-5) << "back " << c.back;
}

TEST_F(PositionsHistoryFixture, FewerThanTwoPointsGiveTheOriginAndNoLength) {
    history->distanceBetweenPoints = 1;
    history->transform()->SetPosition({5, 0, 5});
    EXPECT_EQ(history->GetHistoryPosition(0.5f), glm::vec3(0.0f));
    history->positions = {{2, 0, 2}};
    EXPECT_EQ(history->GetLength(), 0);
    EXPECT_EQ(history->GetHistoryPosition(0.5f), glm::vec3(0.0f));
}

TEST_F(PositionsHistoryFixture, RecordsAPointOnlyOnceTheObjectIsMoreThanASpacingFromTheLast) {
    history->distanceBetweenPoints = 1;
    engine.RunFor(0.5);
    ASSERT_EQ(history->positions.size(), 1u);  // standing still records one point
    // From 0, neither 0.5 nor exactly 1.0 is far enough; 1.01 is. From there 1.5 is only 0.49
    // away, and 2.2 is 1.19 away.
    const float xs[] = {0.5f, 1.0f, 1.01f, 1.5f, 2.2f};
    for (float x : xs) {
        history->transform()->SetPosition({x, 0, 0});
        engine.RunFor(0.02);
    }
    ASSERT_EQ(history->positions.size(), 3u);
    EXPECT_FLOAT_EQ(history->positions[1].x, 1.01f);
    EXPECT_FLOAT_EQ(history->positions[2].x, 2.2f);
}

}  // namespace
