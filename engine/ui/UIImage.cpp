#include "engine/ui/UIImage.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/ui/SpriteAtlas.h"

ENGINE_REGISTER_TYPE(engine::UIImage);

namespace engine {

void UIImage::SetFillAmount(float amount) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount == fillAmount_) return;
    fillAmount_ = amount;
    SetVerticesDirty();
}

void UIImage::BuildMesh(UIMesh& mesh, const UIRect& rect, float) {
    mesh.Clear();
    mesh.texture = {};
    UIRect uv{{0, 0}, {1, 1}};
    if (atlas) {
        mesh.texture = {UITexture::Kind::Atlas, atlas};
        if (!sprite.empty()) atlas->FindUV(sprite, uv);
    }
    const Color32 tinted = ToColor32(color);
    if (imageType == Type::Simple || fillAmount_ >= 1.0f) {
        mesh.AddQuad(rect, uv, tinted);
        return;
    }
    if (fillAmount_ <= 0.0f) return;
    if (fillMethod != FillMethod::Radial360) {
        // A linear fill keeps the part of the quad (and of its sprite) from the origin edge.
        int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
        UIRect p = rect, t = uv;
        if (fillOrigin == 0) {
            p.max[axis] = rect.min[axis] + rect.size()[axis] * fillAmount_;
            t.max[axis] = uv.min[axis] + uv.size()[axis] * fillAmount_;
        } else {
            p.min[axis] = rect.max[axis] - rect.size()[axis] * fillAmount_;
            t.min[axis] = uv.max[axis] - uv.size()[axis] * fillAmount_;
        }
        mesh.AddQuad(p, t, tinted);
        return;
    }
    // Radial: a fan from the centre, starting at the top, the rim following the
    // rectangle's edge so that the full pie is the whole quad.
    glm::vec2 c = rect.center(), half = rect.size() * 0.5f;
    auto first = uint32_t(mesh.vertices.size());
    auto add = [&](glm::vec2 p) {
        glm::vec2 n = (p - rect.min) / glm::max(rect.size(), glm::vec2(1e-6f));
        mesh.vertices.push_back({p, uv.min + uv.size() * n, tinted});
    };
    add(c);
    const float sweep = fillAmount_ * glm::two_pi<float>();
    const int steps = std::max(2, int(std::ceil(fillAmount_ * 64)));
    for (int i = 0; i <= steps; ++i) {
        float a = sweep * float(i) / float(steps);
        glm::vec2 dir(std::sin(a), std::cos(a));  // clockwise from the top
        if (!fillClockwise) dir.x = -dir.x;
        // Scale the direction out to the rectangle's border.
        float k = 1.0f / std::max(std::abs(dir.x), std::abs(dir.y));
        add(c + dir * k * half);
    }
    mesh.AddFan(first);
}

}  // namespace engine
