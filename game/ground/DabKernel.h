#pragma once
// DabKernel: the per-vertex arithmetic of a brush dab on a paintable tile, written as scalar
// code and for 8-lane vectors (AVX2 on x86-64, chosen at run time when the CPU runs it; other
// CPUs, the phones' ARM ones among them, run the scalar code). Both give bit-identical
// results: the vector code performs the same float operations in the same order. Internal
// to PaintableVertices. scripts/bench --benchmark_filter=DabRowKernel compares them.
#include <cstdint>

#include "engine/core/Color.h"

// The tile's per-vertex arrays. Each holds kPadding entries past its last vertex, which row
// kernels may read and write back unchanged.
struct DabTarget {
    engine::Color32* colors;
    float* heights;
    float* start;     // transition start, unscaled seconds
    float* offset;    // displayed height minus stored height at the start
    float* duration;  // seconds; 0: no transition
};

struct DabParams {
    engine::Color32 paint8;  // the dab's colour in bytes
    engine::Color32 bg;      // the tile's background
    float r2;                // squared inner radius
    float radius;            // the band starts this far from the centre
    float smoothRadius;      // band width
    float now;               // unscaled seconds
    float maxHeight;
    const float* heightOfAlpha;    // alpha / 255 × maxHeight
    const float* evapTOfAlpha;     // 1 − alpha / 255
    const float* fractionOfAlpha;  // alpha / 255
    // When set, a vertex holding `settled` at height settledHeight is left as it is by this
    // dab: true for paint alphas 0 and 255, whose blend towards the background maps every
    // colour of the band between the paint and `settled` onto `settled` again.
    bool hasSettled;
    engine::Color32 settled;  // the paint after its blend towards the background
    float settledHeight;
};

struct DabKernel {
    static constexpr int kPadding = 8;  // the vector's lanes

    // t clamped to [0, 1]; NaN counts as 0.
    static float Clamp01(float t) { return t > 0.0f ? (t < 1.0f ? t : 1.0f) : 0.0f; }
    // Byte a moved towards byte b by t, truncated.
    static uint8_t LerpByte(uint8_t a, uint8_t b, float t) {
        return static_cast<uint8_t>(
            static_cast<int>(static_cast<float>(a) + (static_cast<float>(b) - a) * t));
    }

    // Stores `color` blended towards the background by 1 − alpha / 255 and, if the vertex's
    // height changes, starts a transition from the height displayed at `now`.
    static void ApplyColor(const DabTarget& t, const DabParams& p, int k, engine::Color32 color,
                           float distance) {
        engine::Color32 c = color;
        const float evapT = p.evapTOfAlpha[c.a];
        c.r = LerpByte(color.r, p.bg.r, evapT);
        c.g = LerpByte(color.g, p.bg.g, evapT);
        c.b = LerpByte(color.b, p.bg.b, evapT);
        t.colors[k] = c;
        const float newH = p.heightOfAlpha[c.a];
        float curH = t.heights[k];
        if (newH == curH) return;
        const float duration = t.duration[k];
        if (duration > 0.0f) {
            const float elapsed = p.now - t.start[k];
            curH += (1.0f - (elapsed < duration ? elapsed : duration) / duration) * t.offset[k];
        }
        const float quarter = 0.25f * distance;
        t.start[k] = p.now;
        t.offset[k] = curH - newH;
        t.duration[k] = quarter < 0.25f ? quarter : 0.25f;
        t.heights[k] = newH;
    }

    // One vertex at squared distance d2 (d = √d2) from the dab's centre; transitionDistance
    // sets the transition's duration.
    static void Vertex(const DabTarget& t, const DabParams& p, int k, float d2, float d,
                       float transitionDistance) {
        engine::Color32 c;
        if (d2 <= p.r2) {
            c = p.paint8;
        } else {
            const float e = d - p.radius;
            if (e > p.smoothRadius) return;
            const float s = Clamp01(e / p.smoothRadius);
            const engine::Color32 cur = t.colors[k];
            c = {LerpByte(p.paint8.r, cur.r, s), LerpByte(p.paint8.g, cur.g, s),
                 LerpByte(p.paint8.b, cur.b, s), LerpByte(p.paint8.a, cur.a, s)};
        }
        ApplyColor(t, p, k, c, transitionDistance);
    }

    // n vertices of one grid row from vertex k0: squared x distances dx2[0..n), the row's
    // squared z distance dz2; the transition's duration follows the planar distance.
    static void RowScalar(const DabTarget& t, const DabParams& p, int k0, int n, const float* dx2, float dz2);
    static void RowAvx2(const DabTarget& t, const DabParams& p, int k0, int n, const float* dx2, float dz2);
    // The widest row kernel the CPU runs with at most maxLanes lanes (1: the scalar one).
    using RowFunction = void (*)(const DabTarget&, const DabParams&, int, int, const float*, float);
    static RowFunction Row(int maxLanes);
};
