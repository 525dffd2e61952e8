// Copying a template: a runner-sized tree (root, body, two children) with a few components
// holding numbers, lists and references into the tree.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/reflect/Assets.h"

namespace {

// Gives the copy different kinds of field to handle: a plain number, a list on the heap, and
// references to a transform and to another part.
class BenchPart final : public engine::Component {
public:
    float speed = 1;
    std::vector<glm::vec3> points;
    engine::Ref<engine::Transform> target;
    engine::Ref<BenchPart> next;
    template <class R>
    static void Reflect(R& r) {
        // These names are the keys used in the JSON below, so a renamed field must be changed in
        // both places.
        r.Field("speed", &BenchPart::speed);
        r.Field("points", &BenchPart::points);
        r.Field("target", &BenchPart::target);
        r.Field("next", &BenchPart::next);
    }
};
ENGINE_REGISTER_TYPE(BenchPart);

void BM_InstantiateTemplate(benchmark::State& state) {
    engine::Engine engine;
    std::vector<std::string> errors;
    // Four objects carrying four parts, two of them on the root. References are written as paths,
    // such as "Body/Head".
    auto json = engine::Json::parse(R"({
      "name": "Runner",
      "components": [{"type": "BenchPart", "target": "Body/Head", "next": "Body", "points": [[0,0,0],[1,0,0]]},
                     {"type": "BenchPart", "speed": 3}],
      "children": [{"name": "Body", "components": [{"type": "BenchPart", "next": "."}],
                    "children": [{"name": "Head"}, {"name": "Shadow", "components": [{"type": "BenchPart"}]}]}]})");
    // Built once, before the loop, so parsing and tree building are not timed.
    engine::GameObject* proto = engine.GetAssets().BuildTree(json, "bench", engine.PrototypeRoot(), errors);
    auto* parent = engine.CreateGameObject("Scene");
    for (auto _ : state) {
        engine::GameObject* copy = engine.Instantiate(*proto, parent->transform());
        benchmark::DoNotOptimize(copy);
        // Destroyed in the same iteration so that the scene does not grow; the measured time
        // therefore covers a copy and its destruction.
        engine.DestroyImmediate(copy);
    }
    // One item per iteration, so the item rate reads as copies per second.
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_InstantiateTemplate);

}  // namespace
