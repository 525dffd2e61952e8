#pragma once
// CameraUtils: perspective-frustum arithmetic of a camera (vertical field of view f in
// degrees, aspect a) for a plane at world z, for a camera looking towards +z. World units.
#include "engine/render/Camera.h"

struct CamBounds {
    float top = 0;     // world y of the frustum's top edge at that z
    float bottom = 0;  // world y of its bottom edge
};

class CameraUtils {
public:
    // |camera z − z| × 2 × tan(f / 2).
    static float GetFrustumHeightAtZ(const engine::Camera& cam, float z);
    static float GetFrustumWidthAtZ(const engine::Camera& cam, float z);
    // The camera's y ± half the frustum height at z.
    static CamBounds GetCamBounds(const engine::Camera& cam, float z);
    // The camera z at which the frustum is `width` wide at z.
    static float GetCamZForFrustumWidthAtZ(const engine::Camera& cam, float z, float width);
};
