#pragma once
// LevelDef: one level description of the progression, covering levelCount consecutive
// level indices. sectionCount counts the initial and final sections. showHumanHand asks for
// the hand hint on these levels as CoreDef.showHumanHand does on all of them.
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/reflect/TypeInfo.h"
#include "toolkit/foundation/RandomPoolUtils.h"

class Section;  // a section template, above the tuning: see ENGINE_DECLARE_TYPE
ENGINE_DECLARE_TYPE(Section);

// A weighted section difficulty.
using DifficultyPoolElem = Tessel::RandomPoolElement<int32_t>;

struct LevelDef {
    int32_t levelCount = 0;
    int32_t sectionCount = 0;
    std::vector<DifficultyPoolElem> randomDiffPool;
    std::vector<DifficultyPoolElem> randomDiffPoolAlt;  // when not empty, for odd positions
    std::vector<engine::Ref<Section>> forcedSections;   // when not empty, the whole middle
    bool showHumanHand = false;

    template <class R>
    static void Reflect(R& r) {
        r.Field("levelCount", &LevelDef::levelCount);
        r.Field("sectionCount", &LevelDef::sectionCount);
        r.Field("randomDiffPool", &LevelDef::randomDiffPool);
        r.Field("randomDiffPoolAlt", &LevelDef::randomDiffPoolAlt);
        r.Field("forcedSections", &LevelDef::forcedSections);
        r.Field("showHumanHand", &LevelDef::showHumanHand);
    }
};
