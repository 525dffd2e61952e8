#pragma once
// The UI's geometry for one frame, in screen pixels, split into batches that share a
// texture and a clip rectangle (for the UI's .cpp files only).
#include <cstdint>
#include <vector>

#include "engine/ui/Graphic.h"

namespace engine::ui {

struct FrameVertex {
    glm::vec2 position;  // pixels
    glm::vec2 uv;
    Color32 color;
};

struct FrameBatch {
    UITexture texture;
    bool clipped = false;
    UIRect clip;  // pixels, when clipped
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

struct UIFrame {
    std::vector<FrameVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<FrameBatch> batches;
    void Clear() {
        vertices.clear();
        indices.clear();
        batches.clear();
    }
};

}  // namespace engine::ui
