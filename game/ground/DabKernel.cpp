/*
 * Applies one grid row of a brush dab to a tile's vertex arrays, either one vertex at a time
 * through Vertex or eight at a time with AVX2. Row chooses the function at run time; on targets
 * other than x86-64 both kernels end in the scalar loop. The two paths have to agree bit for bit,
 * so a change to the arithmetic of Vertex or ApplyColor, or to its order, must be repeated in
 * RowAvx2.
 */
#include "game/ground/DabKernel.h"

#include <bit>
#include <cmath>

#if defined(__x86_64__)
#include <immintrin.h>
#define LANDBRUSH_DAB_X86 1
#endif

// Multiplies and adds stay separate operations, as in the scalar code: a fused multiply-add
// (which wider targets would otherwise form) rounds differently.
#pragma GCC optimize("fp-contract=off")

void DabKernel::RowScalar(const DabTarget& t, const DabParams& p, int k0, int n, const float* dx2,
                          float dz2) {
    for (int j = 0; j < n; ++j) {
        const float d2 = dx2[j] + dz2;
        const float d = std::sqrt(d2);
        // d is passed twice: once to place the vertex in the band, once to set the transition's
        // duration.
        Vertex(t, p, k0 + j, d2, d, d);
    }
}

#if LANDBRUSH_DAB_X86

namespace {
// (int)(a + (b − a) × s), lane by lane.
__attribute__((target("avx2"), always_inline)) inline __m256i LerpTrunc(__m256 a, __m256 b, __m256 s) {
    // The conversion truncates like the scalar cast to int: from 10 to 20 at 0.55 gives 15.5,
    // stored as 15.
    return _mm256_cvttps_epi32(_mm256_add_ps(a, _mm256_mul_ps(_mm256_sub_ps(b, a), s)));
}
}  // namespace

// The scalar Vertex/ApplyColor, eight vertices at a time. Every step is the same IEEE
// operation as there (no fused multiply-add: the target enables AVX2 only), comparisons keep
// the scalar code's NaN behaviour, and std::min(a, b) = (b < a ? b : a) is _mm256_min_ps(b, a).
// Lanes that the scalar code would skip, or that lie past the row, are written back as read.
__attribute__((target("avx2"))) void DabKernel::RowAvx2(const DabTarget& t, const DabParams& p, int k0, int n,
                                                        const float* dx2, float dz2) {
    const __m256 vdz2 = _mm256_set1_ps(dz2);
    const __m256 r2 = _mm256_set1_ps(p.r2);
    const __m256 radius = _mm256_set1_ps(p.radius);
    const __m256 smooth = _mm256_set1_ps(p.smoothRadius);
    const __m256 now = _mm256_set1_ps(p.now);
    const __m256 maxHeight = _mm256_set1_ps(p.maxHeight);
    const __m256 zero = _mm256_setzero_ps();
    const __m256 one = _mm256_set1_ps(1.0f);
    const __m256 quarter = _mm256_set1_ps(0.25f);
    // The colour as one 32-bit integer, so that a single compare covers all four channels.
    const __m256i settled = _mm256_set1_epi32(static_cast<int>(std::bit_cast<uint32_t>(p.settled)));
    const __m256 settledHeight = _mm256_set1_ps(p.settledHeight);
    const __m256 pr = _mm256_set1_ps(p.paint8.r), pg = _mm256_set1_ps(p.paint8.g);
    const __m256 pb = _mm256_set1_ps(p.paint8.b), pa = _mm256_set1_ps(p.paint8.a);
    const __m256i ipr = _mm256_set1_epi32(p.paint8.r), ipg = _mm256_set1_epi32(p.paint8.g);
    const __m256i ipb = _mm256_set1_epi32(p.paint8.b), ipa = _mm256_set1_epi32(p.paint8.a);
    const __m256 bgr = _mm256_set1_ps(p.bg.r), bgg = _mm256_set1_ps(p.bg.g), bgb = _mm256_set1_ps(p.bg.b);
    const __m256i byteMask = _mm256_set1_epi32(0xff);
    const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);

    for (int j = 0; j < n; j += 8) {
        const int k = k0 + j;
        // Lanes inside the row. With n = 10 the second round has n - j = 2, so only lanes 0 and 1
        // are set.
        const __m256 inRow = _mm256_castsi256_ps(_mm256_cmpgt_epi32(_mm256_set1_epi32(n - j), lane));
        auto* colorPtr = reinterpret_cast<__m256i*>(t.colors + k);
        const __m256i cur = _mm256_loadu_si256(colorPtr);
        const __m256 curH = _mm256_loadu_ps(t.heights + k);
        // The group is skipped only if every lane in the row is settled. Otherwise all go through
        // the arithmetic, which leaves settled ones as they are; that is why the scalar code can
        // do without this test.
        if (p.hasSettled) {
            const __m256 settledLane = _mm256_and_ps(_mm256_castsi256_ps(_mm256_cmpeq_epi32(cur, settled)),
                                                     _mm256_cmp_ps(curH, settledHeight, _CMP_EQ_OQ));
            if (_mm256_movemask_ps(_mm256_andnot_ps(settledLane, inRow)) == 0) continue;
        }
        // Eight values are loaded even in the last round, so dx2 must be readable up to the next
        // multiple of eight.
        const __m256 d2 = _mm256_add_ps(_mm256_loadu_ps(dx2 + j), vdz2);
        const __m256 d = _mm256_sqrt_ps(d2);
        const __m256 inner = _mm256_cmp_ps(d2, r2, _CMP_LE_OQ);
        const __m256 e = _mm256_sub_ps(d, radius);
        const __m256 inBand = _mm256_cmp_ps(e, smooth, _CMP_NGT_UQ);  // !(e > smooth)
        const __m256 active = _mm256_and_ps(_mm256_or_ps(inner, inBand), inRow);
        if (_mm256_movemask_ps(active) == 0) continue;

        // Band colour: lerp(paint, current, clamp01(e / smooth)), truncated; inner: the paint.
        __m256 s = _mm256_div_ps(e, smooth);
        // The same as Clamp01: the mask turns negative values and NaN into 0. A band of zero width
        // can give 0 / 0 here, which then counts as full paint. With radius 2, width 1 and d =
        // 2.25, s is 0.25, so paint 255 over 55 gives 205.
        s = _mm256_and_ps(_mm256_min_ps(s, one), _mm256_cmp_ps(s, zero, _CMP_GT_OQ));
        const __m256 cr = _mm256_cvtepi32_ps(_mm256_and_si256(cur, byteMask));
        const __m256 cg = _mm256_cvtepi32_ps(_mm256_and_si256(_mm256_srli_epi32(cur, 8), byteMask));
        const __m256 cb = _mm256_cvtepi32_ps(_mm256_and_si256(_mm256_srli_epi32(cur, 16), byteMask));
        // The shift is a logical one, so an alpha above 127 does not turn negative.
        const __m256 ca = _mm256_cvtepi32_ps(_mm256_srli_epi32(cur, 24));
        // Compare masks are all ones or all zeros in a lane, so the bytewise blends below pick
        // whole lanes.
        const __m256i innerI = _mm256_castps_si256(inner);
        const __m256i nr = _mm256_blendv_epi8(LerpTrunc(pr, cr, s), ipr, innerI);
        const __m256i ng = _mm256_blendv_epi8(LerpTrunc(pg, cg, s), ipg, innerI);
        const __m256i nb = _mm256_blendv_epi8(LerpTrunc(pb, cb, s), ipb, innerI);
        const __m256i na = _mm256_blendv_epi8(LerpTrunc(pa, ca, s), ipa, innerI);

        // Towards the background by 1 − alpha / 255; the height is alpha / 255 × maxHeight.
        const __m256 q = _mm256_div_ps(_mm256_cvtepi32_ps(na), _mm256_set1_ps(255.0f));
        const __m256 evapT = _mm256_sub_ps(one, q);
        const __m256i er = LerpTrunc(_mm256_cvtepi32_ps(nr), bgr, evapT);
        const __m256i eg = LerpTrunc(_mm256_cvtepi32_ps(ng), bgg, evapT);
        const __m256i eb = LerpTrunc(_mm256_cvtepi32_ps(nb), bgb, evapT);
        const __m256i packed =
            _mm256_or_si256(_mm256_or_si256(er, _mm256_slli_epi32(eg, 8)),
                            _mm256_or_si256(_mm256_slli_epi32(eb, 16), _mm256_slli_epi32(na, 24)));
        // Storing full vectors rewrites up to seven vertices beyond the row with the values loaded
        // above, so no other thread may change those at the same time.
        _mm256_storeu_si256(colorPtr, _mm256_blendv_epi8(cur, packed, _mm256_castps_si256(active)));

        const __m256 newH = _mm256_mul_ps(q, maxHeight);
        // Only a new height restarts a transition; repainting the same alpha lets a running one
        // finish.
        const __m256 changed = _mm256_and_ps(active, _mm256_cmp_ps(newH, curH, _CMP_NEQ_UQ));
        if (_mm256_movemask_ps(changed) == 0) continue;

        // The height displayed now, where a transition runs: curH + (1 − min(dur, now − start) / dur) ×
        // offset.
        const __m256 start = _mm256_loadu_ps(t.start + k);
        const __m256 offset = _mm256_loadu_ps(t.offset + k);
        const __m256 duration = _mm256_loadu_ps(t.duration + k);
        const __m256 elapsed = _mm256_min_ps(_mm256_sub_ps(now, start), duration);
        // Halfway through a transition with stored height 1 and offset -1 the vertex shows 0.5. A
        // dab to height 0 then stores offset 0.5, so the surface goes on from where it is seen
        // instead of jumping.
        const __m256 shown =
            _mm256_add_ps(curH, _mm256_mul_ps(_mm256_sub_ps(one, _mm256_div_ps(elapsed, duration)), offset));
        // Where the duration is 0 the division above gives no usable number; this blend drops it
        // and takes the stored height.
        const __m256 fromH = _mm256_blendv_ps(curH, shown, _mm256_cmp_ps(duration, zero, _CMP_GT_OQ));
        // A quarter second per unit of distance, at most 0.25 s: 0.1 s at distance 0.4, and no
        // transition at the very centre.
        const __m256 newDuration = _mm256_min_ps(_mm256_mul_ps(quarter, d), quarter);
        _mm256_storeu_ps(t.start + k, _mm256_blendv_ps(start, now, changed));
        _mm256_storeu_ps(t.offset + k, _mm256_blendv_ps(offset, _mm256_sub_ps(fromH, newH), changed));
        _mm256_storeu_ps(t.duration + k, _mm256_blendv_ps(duration, newDuration, changed));
        _mm256_storeu_ps(t.heights + k, _mm256_blendv_ps(curH, newH, changed));
    }
}

// maxLanes caps the choice: below 8 the scalar kernel is returned even where AVX2 is available.
// The CPU is queried once, on the first call.
DabKernel::RowFunction DabKernel::Row(int maxLanes) {
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (maxLanes >= 8 && avx2) return &RowAvx2;
    return &RowScalar;
}

#else

// Keeps RowAvx2 defined on targets without AVX2, with the same results.
void DabKernel::RowAvx2(const DabTarget& t, const DabParams& p, int k0, int n, const float* dx2, float dz2) {
    RowScalar(t, p, k0, n, dx2, dz2);
}

DabKernel::RowFunction DabKernel::Row(int) { return &RowScalar; }

#endif
