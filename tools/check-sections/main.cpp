// check-sections [--levels N] [--section NAME]...
// Headless, on the game scene with the autoplay bot (the same touches as `landbrush
// --autoplay`): plays every section of the shipped progression in a level of its own (the
// progression's initial and final sections around it, as the section test command does),
// then each of its losing lines (SectionLosingLine) the same way, which must not win it;
// then the progression's first N levels (10 unless told) in a row from a fresh save, each
// a whole level of one to four sections; and checks that every committed ground snapshot
// (assets/snapshots/X.json) is what bake-snapshot makes of its shapes file beside it
// (X.shapes.json). Prints one line per section played, per level and per snapshot; exits
// 1 naming every section and level not won as their solutions plan, every losing line that
// wins (and every section without one) and every stale snapshot. --section plays only the
// sections named (their template names), for authoring.
// Every level is generated from a fixed seed (the first from kSeed, each next one drawn
// after it), so that two runs print the same lines.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

#include "../bake-snapshot/ShapeBaker.h"
#include "LosingLines.h"
#include "engine/core/Engine.h"
#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/reflect/Assets.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/autoplay/GameScene.h"
#include "game/autoplay/SectionLosingLine.h"
#include "game/core/CoreDef.h"
#include "game/core/ProgressionDef.h"
#include "game/level/AppController.h"

namespace fs = std::filesystem;

namespace {

constexpr long kMaxFrames = 100000;
constexpr int32_t kSeed = 20261224;

// Every section a level can hold: the initial one, the drawn ones and the final one, once each.
std::vector<Section*> ProgressionSections(const CoreDef& def) {
    std::vector<Section*> list;
    auto add = [&](Section* s) {
        if (!s) return;
        for (const Section* known : list)
            if (known == s) return;
        list.push_back(s);
    };
    if (const ProgressionDef* p = def.GetProgression()) {
        add(p->initialSection.Get());
        for (const auto& s : p->sections) add(s.Get());
        add(p->finalSection.Get());
    }
    return list;
}

// The scene's shell and its progression's sections, or nullptr with `error`.
AppController* LoadScene(engine::Engine& engine, std::vector<Section*>& sections, std::string& error) {
    AppController* app = GameScene::Load(engine, error);
    if (!app) return nullptr;
    const CoreDef* def = app->coreGame->def;
    if (!def || !def->GetProgression()) {
        error = "the core game's CoreDef has no progression";
        return nullptr;
    }
    sections = ProgressionSections(*def);
    if (sections.empty()) {
        error = "the progression lists no section";
        return nullptr;
    }
    return app;
}

void PrintSection(const AutoplaySectionResult& r) {
    std::printf("check-sections:   %s\n", r.Describe().c_str());
}

// Plays `levels` levels from an empty data folder in a fresh engine, printing each
// section and level as it ends; `section` (an index into the progression's sections)
// makes the first level that section alone, and `losingLine` (an index into its losing
// lines) plays that line instead of its solution. The bot's results, or false with `error`.
bool Play(const fs::path& dataFolder, int levels, int section, std::vector<AutoplayResult>& results,
          std::string& error, int losingLine = -1) {
    std::error_code ignored;
    fs::remove_all(dataFolder, ignored);
    engine::Platform::SetPersistentDataPathForTests(dataFolder);
    engine::Engine engine;
    std::vector<Section*> sections;
    AppController* app = LoadScene(engine, sections, error);
    if (!app) return false;
    // The shell warms up before its first frame; the forced list makes that level this section.
    if (section >= 0) app->coreGame->debugForcedLevel = {sections.at(size_t(section))};
    app->coreGame->nextLevelSeed = kSeed;
    if (losingLine >= 0 && !LosingLines::Apply(*sections.at(size_t(section)), size_t(losingLine), error))
        return false;
    AutoplayBot* bot = GameScene::AddAutoplayBot(engine, *app, levels);
    bot->SectionPlayed.Add(&PrintSection);
    bot->LevelPlayed.Add(
        [](const AutoplayResult& r) { std::printf("check-sections: %s\n", r.Describe().c_str()); });
    const bool finished = GameScene::RunUntilFinished(engine, *bot, kMaxFrames * levels);
    results = bot->results;
    if (!finished)
        error = "the bot had not finished after " + std::to_string(kMaxFrames * levels) + " frames";
    return finished;
}

// Snapshots whose bake differs from the committed file; each checked one is printed.
std::vector<std::string> StaleSnapshots(const fs::path& snapshots) {
    std::vector<std::string> stale;
    std::error_code ec;
    std::vector<fs::path> shapesFiles;
    for (const auto& entry : fs::directory_iterator(snapshots, ec)) {
        const std::string file = entry.path().filename().string();
        const std::string suffix = ".shapes.json";
        if (file.size() > suffix.size() &&
            file.compare(file.size() - suffix.size(), suffix.size(), suffix) == 0)
            shapesFiles.push_back(entry.path());
    }
    std::sort(shapesFiles.begin(), shapesFiles.end());
    for (const fs::path& shapesPath : shapesFiles) {
        const std::string file = shapesPath.filename().string();
        const fs::path baked =
            snapshots / (file.substr(0, file.size() - std::string(".shapes.json").size()) + ".json");
        if (!fs::exists(baked)) continue;  // shapes kept for authoring, not baked into a snapshot
        std::string shapesText, bakedText, error;
        engine::Json snapshot;
        int tiles = 0;
        bool same = false;
        if (engine::FileSystem::ReadAllText(shapesPath, shapesText) &&
            engine::FileSystem::ReadAllText(baked, bakedText)) {
            const engine::Json shapes = engine::Json::parse(shapesText, nullptr, false);
            const engine::Json committed = engine::Json::parse(bakedText, nullptr, false);
            same = !shapes.is_discarded() && !committed.is_discarded() &&
                   ShapeBaker::Bake(shapes, snapshot, error, tiles) && snapshot == committed;
        }
        std::printf("check-sections: snapshot %s %s\n", baked.filename().string().c_str(),
                    same ? "matches its shapes"
                         : ("is stale " + (error.empty() ? std::string() : "(" + error + ")")).c_str());
        if (!same) stale.push_back(baked.filename().string());
    }
    return stale;
}

}  // namespace

int main(int argc, char** argv) {
    int levels = 10;
    std::vector<std::string> only;
    bool usage = false;
    for (int a = 1; a < argc && !usage; a += 2) {
        const std::string option = argv[a];
        if (a + 1 >= argc) {
            usage = true;
        } else if (option == "--levels") {
            char* end = nullptr;
            const long n = std::strtol(argv[a + 1], &end, 10);
            usage = !(end && *end == '\0' && n >= 0 && n <= 1000);
            levels = int(n);
        } else if (option == "--section") {
            only.push_back(argv[a + 1]);
        } else {
            usage = true;
        }
    }
    if (usage) {
        std::fprintf(stderr,
                     "usage: check-sections [--levels N] [--section NAME]...   (N from 0 to 1000; 10 unless "
                     "told)\n");
        return 2;
    }
    engine::Log::SetPrintLevel(engine::LogLevel::Warning);
    const fs::path dataFolder =
        fs::temp_directory_path() / ("landbrush-check-sections-" + std::to_string(getpid()));

    std::vector<std::string> names;
    std::vector<std::vector<std::string>> mistakes;  // per section, what each losing line does
    std::string error;
    {
        engine::Platform::SetPersistentDataPathForTests(dataFolder);
        engine::Engine engine;
        std::vector<Section*> sections;
        if (!LoadScene(engine, sections, error)) {
            std::fprintf(stderr, "check-sections: %s\n", error.c_str());
            return 1;
        }
        for (const Section* s : sections) {
            names.push_back(s->gameObject()->name);
            mistakes.emplace_back();
            for (const SectionLosingLine* line : LosingLines::Of(*s))
                mistakes.back().push_back(line->mistake);
        }
    }

    std::vector<std::string> failed;
    size_t checked = 0;
    for (size_t i = 0; i < names.size(); ++i) {
        if (!only.empty() && std::find(only.begin(), only.end(), names[i]) == only.end()) continue;
        ++checked;
        std::vector<AutoplayResult> results;
        std::printf("check-sections: section %s\n", names[i].c_str());
        if (!Play(dataFolder, 1, int(i), results, error)) {
            std::printf("check-sections: %s: %s\n", names[i].c_str(), error.c_str());
            failed.push_back("section " + names[i]);
            continue;
        }
        if (!results.front().AsPlanned()) failed.push_back("section " + names[i]);
        if (mistakes[i].empty()) {
            std::printf("check-sections: %s has no losing line\n", names[i].c_str());
            failed.push_back("section " + names[i] + " (no losing line)");
        }
        for (size_t line = 0; line < mistakes[i].size(); ++line) {
            std::printf("check-sections: section %s, losing line %zu: %s\n", names[i].c_str(), line + 1,
                        mistakes[i][line].c_str());
            std::string outcome;
            if (!Play(dataFolder, 1, int(i), results, error, int(line))) {
                std::printf("check-sections: %s: %s\n", names[i].c_str(), error.c_str());
                failed.push_back("section " + names[i] + " (losing line " + std::to_string(line + 1) + ")");
                continue;
            }
            const bool lost = LosingLines::Lost(results.front(), names[i], outcome);
            std::printf("check-sections:   losing line %zu of %s: %s%s\n", line + 1, names[i].c_str(),
                        outcome.c_str(), lost ? ", as it should" : ", but it should lose");
            if (!lost)
                failed.push_back("section " + names[i] + " (its losing line " + std::to_string(line + 1) +
                                 " wins)");
        }
    }
    if (levels > 0) {
        std::printf("check-sections: the first %d levels of the progression\n", levels);
        std::vector<AutoplayResult> results;
        if (!Play(dataFolder, levels, -1, results, error)) {
            std::printf("check-sections: %s\n", error.c_str());
            failed.push_back("the progression's levels (" + error + ")");
        }
        for (const AutoplayResult& r : results)
            if (!r.AsPlanned()) failed.push_back("level " + std::to_string(r.levelIdx + 1));
    }
    std::error_code ignored;
    fs::remove_all(dataFolder, ignored);
    engine::Platform::SetPersistentDataPathForTests({});

    std::vector<std::string> staleSnapshots;
    {
        engine::Engine engine;
        staleSnapshots = StaleSnapshots(engine.GetAssets().FullPath("snapshots"));
    }
    std::fflush(stdout);
    for (const std::string& name : failed)
        std::fprintf(stderr, "check-sections: %s is not won as planned\n", name.c_str());
    for (const std::string& name : staleSnapshots)
        std::fprintf(
            stderr,
            "check-sections: snapshots/%s is stale: rebake it with bake-snapshot from its .shapes.json\n",
            name.c_str());
    if (!failed.empty() || !staleSnapshots.empty()) return 1;
    std::printf(
        "check-sections: all %zu sections won and their losing lines lost, the first %d levels won, "
        "snapshots up "
        "to date\n",
        checked, levels);
    return 0;
}
