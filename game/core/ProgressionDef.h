#pragma once
// ProgressionDef: the levels and the sections they are drawn from (data asset,
// read-only at run time).
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/reflect/Asset.h"
#include "game/core/LevelDef.h"

class ProgressionDef final : public engine::Asset {
public:
    bool replaySameLevelsAfterGameOver = true;
    bool removePreviousSectionsForNextGame = false;
    std::vector<LevelDef> levels;
    engine::Ref<Section> initialSection;  // when set, the first section of every level
    engine::Ref<Section> finalSection;    // when set, the last section of every level
    std::vector<engine::Ref<Section>> sections;
    std::vector<std::string> sectionDirs{"sections"};  // authoring aid, not read by the game

    template <class R>
    static void Reflect(R& r) {
        r.Field("replaySameLevelsAfterGameOver", &ProgressionDef::replaySameLevelsAfterGameOver);
        r.Field("removePreviousSectionsForNextGame", &ProgressionDef::removePreviousSectionsForNextGame);
        r.Field("levels", &ProgressionDef::levels);
        r.Field("initialSection", &ProgressionDef::initialSection);
        r.Field("finalSection", &ProgressionDef::finalSection);
        r.Field("sections", &ProgressionDef::sections);
        r.Field("sectionDirs", &ProgressionDef::sectionDirs);
    }
};
