#pragma once
// CameraPositionLogic: one per section; each frame it aims the camera at a point between
// the section's main runner and the end of its route — the midpoint, but never more than
// 10 world units ahead of the runner — with both x kept within cameraXClamp around the
// section's offsetX. Without a main runner the previous target stays.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class SectionCourse;

class CameraPositionLogic final : public engine::Component {
public:
    static constexpr float kMaxLead = 10.0f;  // world units ahead of the runner

    engine::Ref<SectionCourse> section;
    glm::vec2 cameraXClamp{-10, 10};  // minimum, maximum x relative to offsetX

    const glm::vec3& cameraPosition() const { return cameraPosition_; }

    // The target for a runner at `runner` whose route ends at `routeEnd`.
    static glm::vec3 TargetBetween(glm::vec3 runner, glm::vec3 routeEnd, float offsetX, glm::vec2 xClamp);

    void Update() override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("section", &CameraPositionLogic::section);
        r.Field("cameraXClamp", &CameraPositionLogic::cameraXClamp);
    }

private:
    glm::vec3 cameraPosition_{0.0f};
};
