#include <filesystem>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/reflect/Assets.h"
#include "engine/reflect/ReadContext.h"
#include "fuzz/Checks.h"
#include "game/ground/PaintableTilesColorSerialized.h"

namespace fuzzchecks {

std::string CheckSnapshot(Bytes input) {
    const std::filesystem::path root = std::filesystem::path(ScratchFolder()) / "snapshots";
    std::error_code ec;
    std::filesystem::create_directories(root, ec);
    std::ofstream(root / "s.json", std::ios::binary)
        .write(reinterpret_cast<const char*>(input.data()), static_cast<std::streamsize>(input.size()));
    engine::Engine engine(engine::EngineOptions{.assetsRoot = root});
    engine::LogCapture log;
    const auto* snapshot = engine.GetAssets().Load<PaintableTilesColorSerialized>("s.json");
    if (!snapshot)
        return log.Count(engine::LogLevel::Error, "s.json")
                   ? ""
                   : "a snapshot was refused without naming its file";
    // What a loaded snapshot promises: a tile's paint for each coordinate, every value a fraction.
    if (snapshot->meshDatas.size() < snapshot->coords.size()) return "fewer tiles' paint than coordinates";
    for (const MeshDataColor& tile : snapshot->meshDatas)
        for (float f : tile.colors)
            if (!(f >= 0 && f <= 1)) return "a paint value outside 0 to 1 was read";

    // Written back (as tools/bake-snapshot writes it) and read again: every vertex keeps its alpha.
    engine::Json written;
    engine::WriteContext wctx;
    engine::ValueTraits<std::vector<MeshDataColor>>::Write(snapshot->meshDatas, written, wctx);
    std::vector<MeshDataColor> again;
    engine::ReadContext rctx;
    rctx.file = "written";
    // A list is read as a record's field: its elements are numbered after the field's name.
    engine::FieldScope field(rctx, "meshDatas");
    if (!engine::ValueTraits<std::vector<MeshDataColor>>::Read(again, written, rctx))
        return "the written paint does not read: " + rctx.errors.front();
    if (again.size() != snapshot->meshDatas.size()) return "tiles were lost in a write and a read";
    for (size_t i = 0; i < again.size(); ++i)
        if (again[i].Alphas() != snapshot->meshDatas[i].Alphas())
            return "a tile's paint changed in a write and a read";
    return "";
}

}  // namespace fuzzchecks
