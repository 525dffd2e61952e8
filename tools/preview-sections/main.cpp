// preview-sections OUTPUT_FOLDER
// Writes a top-down picture of every section of the shipped progression (OUTPUT_FOLDER/
// <section file>.png: land, water, obstacles, runners, enemies, islands, gates, the path,
// the reference solution in blue and the losing lines dashed in pink) and a contact sheet
// of them all by difficulty (OUTPUT_FOLDER/contact_sheet.png), for reviewing the content at
// a glance. Exits 1 when the progression cannot be loaded or a picture cannot be written.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "Raster.h"
#include "SectionMap.h"
#include "engine/core/Engine.h"
#include "engine/core/FileSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/Assets.h"
#include "game/core/CoreDef.h"
#include "game/core/PaintableDef.h"
#include "game/level/Section.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kProgression = "defs/progression.json";
constexpr const char* kCoreDef = "defs/core.json";
constexpr int kColumns = 6;
// Divides each picture's width and height on the contact sheet; the cell size and the Paste call
// both use it, so they stay in step.
constexpr int kShrink = 2;
constexpr int kLabel = 20;  // pixels of the sheet's label over each picture

// The section pointer is borrowed from the engine's assets and is still read for the sheet's
// labels, so the engine must outlive the list.
struct Entry {
    const Section* section;
    std::string file;  // the template's file stem
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: preview-sections OUTPUT_FOLDER\n");
        return 2;
    }
    engine::Log::SetPrintLevel(engine::LogLevel::Error);
    const fs::path out = argv[1];
    // With an error code passed, a failure here does not throw; a folder that could not be made
    // shows up when the first picture is written.
    std::error_code ec;
    fs::create_directories(out, ec);
    engine::Engine engine;
    engine.isPlaying = false;  // templates are only read
    // The progression's section files, in its order: initial, drawn, final.
    std::string text;
    const fs::path progressionFile = engine.GetAssets().FullPath(kProgression);
    // A failed read gives a null value and, with exceptions off, bad JSON gives a discarded one;
    // neither is an object, so the check below catches both.
    const engine::Json progression = engine::FileSystem::ReadAllText(progressionFile, text)
                                         ? engine::Json::parse(text, nullptr, false)
                                         : engine::Json();
    if (!progression.is_object() || !progression.contains("sections") ||
        !progression["sections"].is_array()) {
        std::fprintf(stderr, "preview-sections: %s: no \"sections\" list\n",
                     progressionFile.string().c_str());
        return 1;
    }
    std::vector<std::string> paths;
    // A missing key falls back to null, which is not a string, so the initial and final sections
    // are optional.
    if (progression.value("initialSection", engine::Json()).is_string())
        paths.push_back(progression["initialSection"]);
    for (const auto& p : progression["sections"])
        if (p.is_string()) paths.push_back(p);
    if (progression.value("finalSection", engine::Json()).is_string())
        paths.push_back(progression["finalSection"]);
    const CoreDef* core = engine.GetAssets().Load<CoreDef>(kCoreDef);
    if (!core || !core->paintableDef) {
        std::fprintf(stderr, "preview-sections: %s names no paintableDef\n", kCoreDef);
        return 1;
    }
    const float maxHeight = core->paintableDef->maxHeight;
    std::vector<Entry> entries;
    for (const std::string& path : paths) {
        // All templates load before anything is drawn, so one bad path ends the run with no
        // picture written.
        const Section* s = engine.GetAssets().LoadTemplate<Section>(path);
        if (!s) {
            const auto& errors = engine.GetAssets().Errors();
            std::fprintf(stderr, "preview-sections: %s: %s\n", path.c_str(),
                         errors.empty() ? "not a section template" : errors.back().c_str());
            return 1;
        }
        // Sections are compared by pointer; a repeat keeps only its first place in the order.
        if (std::none_of(entries.begin(), entries.end(), [&](const Entry& e) { return e.section == s; }))
            entries.push_back({s, fs::path(path).stem().string()});
    }
    // Stable, so sections of equal difficulty stay in progression order. Sorting must come before
    // drawing, because pictures and entries are later matched by index.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.section->difficulty < b.section->difficulty;
    });

    std::vector<Raster> pictures;
    for (const Entry& e : entries) {
        pictures.push_back(SectionMap::Draw(*e.section, maxHeight));
        std::string error;
        const fs::path file = out / (e.file + ".png");
        if (!pictures.back().WritePng(file, error)) {
            std::fprintf(stderr, "preview-sections: %s\n", error.c_str());
            return 1;
        }
        std::printf("preview-sections: %s\n", file.string().c_str());
    }
    // Reached when the list holds no usable path; front() below needs at least one picture.
    if (pictures.empty()) {
        std::fprintf(stderr, "preview-sections: %s lists no section\n", kProgression);
        return 1;
    }
    // The first picture sets the cell size for the whole grid, which relies on the pictures being
    // equally large. A 352 by 600 picture gives a cell of 176 by 320, label included.
    const int cellW = pictures.front().width() / kShrink,
              cellH = pictures.front().height() / kShrink + kLabel;
    // Rounds up so a partly filled last row gets space: 13 pictures give 18 / 6 = 3 rows, 12 give
    // 17 / 6 = 2.
    const int rows = (int(pictures.size()) + kColumns - 1) / kColumns;
    // Each cell carries a 4 pixel gap after it, and the extra 4 closes the left and top margins.
    Raster sheet(kColumns * (cellW + 4) + 4, rows * (cellH + 4) + 4, {16, 16, 20});
    for (size_t i = 0; i < pictures.size(); ++i) {
        // Fills row by row: with 176 by 320 cells, picture 7 lands in column 1, row 1, at x = 184,
        // y = 328.
        const int x = 4 + int(i % kColumns) * (cellW + 4), y = 4 + int(i / kColumns) * (cellH + 4);
        sheet.Text({float(x + 2), float(y + 2)},
                   "d" + std::to_string(entries[i].section->difficulty) + " " + entries[i].file, 13,
                   {240, 240, 240});
        sheet.Paste(pictures[i], x, y + kLabel, kShrink);
    }
    std::string error;
    const fs::path file = out / "contact_sheet.png";
    if (!sheet.WritePng(file, error)) {
        std::fprintf(stderr, "preview-sections: %s\n", error.c_str());
        return 1;
    }
    std::printf("preview-sections: %s (%zu sections)\n", file.string().c_str(), pictures.size());
    return 0;
}
