#pragma once
// LevelGenerator: assembles a level's list of section templates from the progression:
// the initial section, the middle (forced, or drawn by weighted difficulty), the final
// section. The same generator state and inputs always give the same list.
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "game/level/Section.h"
#include "toolkit/foundation/Random.h"

class CoreDef;
struct LevelDef;

using SectionList = std::vector<engine::Ref<Section>>;

struct LevelGenerator {
    // forceLevel, when given and not empty, is the whole middle of the level;
    // previousSections (may be nullptr) are kept out of the draw pool. Bad tuning data
    // (no progression, no level, no section to draw) is logged and gives a shorter list.
    static SectionList GenerateLevel(const CoreDef* def, int64_t levelIdx, Tessel::Random& random,
                                     const SectionList* forceLevel, const SectionList* previousSections);
    // The middle of the level.
    static SectionList GetLevelSectionList(const CoreDef& def, int64_t levelIdx, Tessel::Random& random,
                                           const SectionList* sectionsToAvoid);
    // Draws the section at position `index` (positions count the initial section) and
    // removes it from the pool; refills a difficulty that ran out. nullptr only when the
    // progression has no section at all.
    static engine::Ref<Section> DrawSection(const LevelDef& level, const CoreDef& coreDef, int index,
                                            int64_t levelIdx, SectionList& currentSectionsPool,
                                            Tessel::Random& random);
};
