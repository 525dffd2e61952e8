// bake-snapshot SHAPES.json OUTPUT.json
// Paints the shapes of SHAPES.json (format in ShapeBaker.h) onto a fresh ground with the
// game's own code and writes the ground snapshot asset OUTPUT.json (for example
// assets/snapshots/island.json, named in a section's PaintableTilesSaver).
#include <cstdio>
#include <string>

#include "ShapeBaker.h"
#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: bake-snapshot SHAPES.json OUTPUT.json\n");
        return 2;
    }
    engine::Log::SetPrintLevel(engine::LogLevel::Warning);
    std::string text;
    if (auto status = engine::FileSystem::ReadAllText(argv[1], text); !status) {
        std::fprintf(stderr, "bake-snapshot: %s\n", status.error.c_str());
        return 1;
    }
    const engine::Json shapes = engine::Json::parse(text, nullptr, false);
    if (shapes.is_discarded()) {
        std::fprintf(stderr, "bake-snapshot: %s is not valid JSON\n", argv[1]);
        return 1;
    }
    engine::Json snapshot;
    std::string error;
    int tiles = 0;
    if (!ShapeBaker::Bake(shapes, snapshot, error, tiles)) {
        std::fprintf(stderr, "bake-snapshot: %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    if (auto status = engine::FileSystem::WriteAllTextAtomic(argv[2], snapshot.dump(2) + "\n"); !status) {
        std::fprintf(stderr, "bake-snapshot: %s\n", status.error.c_str());
        return 1;
    }
    std::printf("bake-snapshot: wrote %s (%d painted tiles)\n", argv[2], tiles);
    return 0;
}
