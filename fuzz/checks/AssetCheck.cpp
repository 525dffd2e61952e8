#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Asset.h"
#include "engine/reflect/Assets.h"
#include "fuzz/Checks.h"

namespace fuzzchecks {

// A data asset and a component with a field of each kind the loader reads, references to
// other assets and objects among them: enough for the fuzzer to reach every reading path.
struct FuzzPoint {
    int32_t x = 0;
    float y = 0;
    template <class R>
    static void Reflect(R& r) {
        r.Field("x", &FuzzPoint::x);
        r.Field("y", &FuzzPoint::y);
    }
};

class FuzzDef final : public engine::Asset {
public:
    int64_t count = 0;
    uint8_t small = 0;
    float scale = 1;
    double precise = 0;
    bool flag = false;
    std::string label;
    std::vector<int32_t> list;
    std::vector<FuzzPoint> points;
    glm::vec3 where{0};
    const FuzzDef* next = nullptr;

    template <class R>
    static void Reflect(R& r) {
        r.Field("count", &FuzzDef::count);
        r.Field("small", &FuzzDef::small);
        r.Field("scale", &FuzzDef::scale);
        r.Field("precise", &FuzzDef::precise);
        r.Field("flag", &FuzzDef::flag);
        r.Field("label", &FuzzDef::label);
        r.Field("list", &FuzzDef::list);
        r.Field("points", &FuzzDef::points);
        r.Field("where", &FuzzDef::where);
        r.Field("next", &FuzzDef::next);
    }
};

class FuzzPart final : public engine::Component {
public:
    float speed = 0;
    int32_t lives = 0;
    const FuzzDef* def = nullptr;
    engine::Ref<engine::Transform> target;
    engine::Ref<FuzzPart> other;
    engine::Ref<engine::GameObject> spawn;

    template <class R>
    static void Reflect(R& r) {
        r.Field("speed", &FuzzPart::speed);
        r.Field("lives", &FuzzPart::lives);
        r.Field("def", &FuzzPart::def);
        r.Field("target", &FuzzPart::target);
        r.Field("other", &FuzzPart::other);
        r.Field("spawn", &FuzzPart::spawn);
    }
};

}  // namespace fuzzchecks

ENGINE_REGISTER_TYPE(fuzzchecks::FuzzDef);
ENGINE_REGISTER_TYPE(fuzzchecks::FuzzPart);

namespace fuzzchecks {

namespace {

void Write(const std::filesystem::path& path, Bytes input) {
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(input.data()), static_cast<std::streamsize>(input.size()));
}

}  // namespace

// The input is one file, seen both as a data asset and as a template; it may name itself
// ("a.json", "t.json") to refer back to itself.
std::string CheckAsset(Bytes input) {
    const std::filesystem::path root = std::filesystem::path(ScratchFolder()) / "assets";
    Write(root / "a.json", input);
    Write(root / "t.json", input);
    engine::Engine engine(engine::EngineOptions{.assetsRoot = root});
    engine::Assets& assets = engine.GetAssets();
    engine::LogCapture log;
    const FuzzDef* def = assets.Load<FuzzDef>("a.json");
    // A refused load says why, naming the file (perhaps while another file referred to it).
    if (!def && log.Count(engine::LogLevel::Error, "a.json") == 0)
        return "a data asset was refused without an error";
    const size_t linesAfterFirstLoad = log.Entries().size();
    if (!assets.Load<FuzzDef>("a.json") != !def) return "a second load of the same file answered differently";
    if (!def && log.Entries().size() != linesAfterFirstLoad) return "a failed load was reported again";

    engine::GameObject* tree = assets.LoadTemplate("t.json");
    if (!tree && log.Count(engine::LogLevel::Error, "t.json") == 0)
        return "a template was refused without an error";
    if (tree) {
        // A built template can be copied into the scene and played for a frame.
        engine::GameObject* copy = engine.Instantiate(*tree);
        if (!copy) return "a loaded template could not be copied";
        copy->SetActive(true);
        engine.Tick();
    }
    return "";
}

}  // namespace fuzzchecks
