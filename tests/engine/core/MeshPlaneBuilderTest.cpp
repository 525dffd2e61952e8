/*
 * Checks the vertex layout, triangle order and grid description of generated planes, and that a
 * size of zero or NaN yields null with an error logged.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Mesh.h"
#include "engine/core/MeshPlaneBuilder.h"

namespace {

TEST(MeshPlaneBuilder, LaysVerticesRowByRowAndSplitsEachQuadTheSameWay) {
    auto mesh = engine::MeshPlaneBuilder::CreatePlane(3, 2, 6, 5);
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->name, "Procedural Grid");
    EXPECT_TRUE(mesh->dynamic);
    // 3 by 2 cells need 4 by 3 = 12 vertices and, at two triangles each, 36 indices.
    ASSERT_EQ(mesh->vertexCount(), 12);
    EXPECT_EQ(mesh->vertices[0], glm::vec3(0, 0, 0));
    EXPECT_EQ(mesh->vertices[3], glm::vec3(6, 0, 0));
    EXPECT_EQ(mesh->vertices[5], glm::vec3(2, 0, 2.5f));  // row 1, column 1
    EXPECT_EQ(mesh->vertices[11], glm::vec3(6, 0, 5));
    ASSERT_EQ(mesh->triangles.size(), 36u);
    // Quad (row 1, column 2): v = 6, rows 4 vertices wide.
    const std::vector<uint32_t> quad(mesh->triangles.begin() + 30, mesh->triangles.end());
    EXPECT_EQ(quad, (std::vector<uint32_t>{6, 10, 7, 7, 10, 11}));
    EXPECT_TRUE(mesh->normals.empty());
    EXPECT_TRUE(mesh->colors32.empty());
    EXPECT_TRUE(mesh->uv.empty());
    EXPECT_FALSE(mesh->grid.IsSet()) << "cells 2 by 2.5 are not square";
}

TEST(MeshPlaneBuilder, ASquareGridCarriesItsDescriptionAndBadSizesGiveNothing) {
    auto tile = engine::MeshPlaneBuilder::CreatePlane(50, 50, 10, 10);
    ASSERT_TRUE(tile);
    EXPECT_EQ(tile->vertexCount(), 2601);
    // Cells of 10 / 50 = 0.2 are equal on both sides, so the grid description is filled in.
    EXPECT_EQ(tile->grid.cellsPerSide, 50);
    EXPECT_FLOAT_EQ(tile->grid.spacing, 0.2f);
    engine::LogCapture log;
    EXPECT_EQ(engine::MeshPlaneBuilder::CreatePlane(0, 5, 1, 1), nullptr);
    EXPECT_EQ(engine::MeshPlaneBuilder::CreatePlane(5, 5, NAN, 1), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "cannot build a grid"), 2);
}

}  // namespace
