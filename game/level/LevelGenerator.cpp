/*
 * Turns the progression's templates into one level's list. GenerateLevel puts the initial and
 * final sections around the middle; GetLevelSectionList returns a forced middle as it is, or calls
 * DrawSection for each free position. The draws of a level share one pool, passed by reference and
 * shrinking as sections are taken, while the progression stays unchanged. Random numbers are used
 * only inside DrawSection, so a level with a forced middle leaves the generator's state alone.
 */
#include "game/level/LevelGenerator.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "game/core/CoreDef.h"
#include "toolkit/foundation/RandomExtensions.h"
#include "toolkit/foundation/RandomPoolUtils.h"

namespace {

// How a tuning asset is named in messages.
std::string NameOf(const CoreDef& def) {
    return def.assetPath.empty() ? "CoreDef (made in code)" : def.assetPath;
}

// Compares the objects pointed to, so two separate Refs to one template count as the same section.
bool Contains(const SectionList& list, const Section* section) {
    return std::any_of(list.begin(), list.end(),
                       [&](const engine::Ref<Section>& s) { return s.Get() == section; });
}

// The live templates of `list` with this difficulty, in list order.
SectionList WithDifficulty(const SectionList& list, int32_t diff) {
    SectionList out;
    for (const engine::Ref<Section>& s : list)
        if (s && s->difficulty == diff) out.push_back(s);
    return out;
}

}  // namespace

SectionList LevelGenerator::GenerateLevel(const CoreDef* def, int64_t levelIdx, Tessel::Random& random,
                                          const SectionList* forceLevel,
                                          const SectionList* previousSections) {
    SectionList level;
    const ProgressionDef* progression = def ? def->GetProgression() : nullptr;
    if (!progression) {
        engine::Log::Error(std::string("LevelGenerator.GenerateLevel: ") +
                           (def ? NameOf(*def) + " has no progression" : "no CoreDef") +
                           "; the level has no section");
        return level;
    }
    if (progression->initialSection) level.push_back(progression->initialSection);
    if (forceLevel && !forceLevel->empty()) {
        level.insert(level.end(), forceLevel->begin(), forceLevel->end());
    } else {
        SectionList middle = GetLevelSectionList(*def, levelIdx, random, previousSections);
        level.insert(level.end(), middle.begin(), middle.end());
    }
    if (progression->finalSection) level.push_back(progression->finalSection);
    return level;
}

SectionList LevelGenerator::GetLevelSectionList(const CoreDef& def, int64_t levelIdx, Tessel::Random& random,
                                                const SectionList* sectionsToAvoid) {
    SectionList out;
    const ProgressionDef* progression = def.GetProgression();
    const LevelDef* level = def.GetLevel(levelIdx);
    if (!progression || !level) {
        engine::Log::Error("LevelGenerator: the progression of " + NameOf(def) + " has no level for index " +
                           std::to_string(levelIdx));
        return out;
    }
    // Returned before the pool is built: neither sectionsToAvoid nor sectionCount has a say in a
    // forced middle.
    if (!level->forcedSections.empty()) return level->forcedSections;

    // A copy, since the draws remove entries from it. A template listed twice in the progression
    // has two entries here and can be drawn twice before a refill.
    SectionList pool = progression->sections;
    if (sectionsToAvoid)
        std::erase_if(pool,
                      [&](const engine::Ref<Section>& s) { return Contains(*sectionsToAvoid, s.Get()); });

    // sectionCount includes the initial and final sections. With a count of 5 and both present, i
    // runs from 1 to 3: three sections are drawn and the level has five. With neither, i runs from
    // 0 to 4. A count too small for the loop gives an empty middle.
    const int first = progression->initialSection ? 1 : 0;
    const int end = progression->finalSection ? level->sectionCount - 1 : level->sectionCount;
    // A failed draw means the progression has no section at all: the next positions would
    // fail the same way and log the same errors again.
    for (int i = first; i < end; ++i) {
        engine::Ref<Section> drawn = DrawSection(*level, def, i, levelIdx, pool, random);
        if (!drawn) break;
        out.push_back(drawn);
    }
    return out;
}

engine::Ref<Section> LevelGenerator::DrawSection(const LevelDef& level, const CoreDef& coreDef, int index,
                                                 int64_t levelIdx, SectionList& currentSectionsPool,
                                                 Tessel::Random& random) {
    const ProgressionDef* progression = coreDef.GetProgression();
    if (!progression) {
        engine::Log::Error("LevelGenerator.DrawSection: " + NameOf(coreDef) + " has no progression");
        return nullptr;
    }
    // Odd positions use the alternate pool when it has entries. After an initial section the first
    // draw is at position 1 and uses it; without one the first draw is at position 0 and uses the
    // main pool.
    const bool useAlt = !level.randomDiffPoolAlt.empty() && index % 2 == 1;
    const int32_t diff = Tessel::RandomPoolUtils::DrawElementFromPool(
        random, useAlt ? level.randomDiffPoolAlt : level.randomDiffPool);

    SectionList candidates = WithDifficulty(currentSectionsPool, diff);
    // The refill reads the whole progression, so a section drawn earlier in this level, or one
    // left out as a section to avoid, can come back here.
    if (candidates.empty()) {
        engine::Log::Info("No more section with diff " + std::to_string(diff));
        const SectionList& all = progression->sections;
        candidates = WithDifficulty(all, diff);
        if (!candidates.empty()) {
            // The full set goes back, and the chosen one is taken out again below. If A and B are
            // the sections of this difficulty and A is drawn after the refill, B is still there
            // for the next draw.
            currentSectionsPool.insert(currentSectionsPool.end(), candidates.begin(), candidates.end());
        } else {
            // No template has this difficulty, so the draw is made among all live ones. These
            // candidates are not added to the pool.
            engine::Log::Warning("No section with difficulty " + std::to_string(diff) +
                                 " found, referenced in level " + std::to_string(levelIdx) +
                                 ". Will use random other difficulty");
            for (const engine::Ref<Section>& s : all)
                if (s) candidates.push_back(s);
        }
    }
    if (candidates.empty()) {
        engine::Log::Error("LevelGenerator: the progression of " + NameOf(coreDef) +
                           " has no section to draw for level " + std::to_string(levelIdx));
        return nullptr;
    }
    engine::Ref<Section> chosen = Tessel::RandomExtensions::ListElem(random, candidates);
    // Only one matching entry is removed, so duplicates stay available. The fallback above can
    // choose a section that is no longer in the pool, hence the check before erasing.
    auto it = std::find(currentSectionsPool.begin(), currentSectionsPool.end(), chosen);
    if (it != currentSectionsPool.end()) currentSectionsPool.erase(it);
    return chosen;
}
