/*
 * The visible height is twice the distance times the tangent of half the vertical field; the width
 * multiplies that by the aspect, and the last function solves it for the camera's z.
 */
#include "game/input/CameraUtils.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace {
constexpr float kDegToRad = 0.017453292f;
float HalfFovTan(const engine::Camera& cam) { return std::tan(cam.fieldOfView * 0.5f * kDegToRad); }
}  // namespace

float CameraUtils::GetFrustumHeightAtZ(const engine::Camera& cam, float z) {
    return std::fabs(cam.transform()->position().z - z) * 2.0f * HalfFovTan(cam);
}

float CameraUtils::GetFrustumWidthAtZ(const engine::Camera& cam, float z) {
    return GetFrustumHeightAtZ(cam, z) * cam.aspect();
}

CamBounds CameraUtils::GetCamBounds(const engine::Camera& cam, float z) {
    const float half = GetFrustumHeightAtZ(cam, z) * 0.5f;
    const float y = cam.transform()->position().y;
    return {y + half, y - half};
}

float CameraUtils::GetCamZForFrustumWidthAtZ(const engine::Camera& cam, float z, float width) {
    // The minus puts the camera on the low-z side: at 90° and aspect 2, width 40 at z 0 gives -10.
    return z + width / (-2.0f * HalfFovTan(cam) * cam.aspect());
}
