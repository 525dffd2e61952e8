#include "engine/render/Shader.h"

#include <unordered_map>

#include "engine/core/Assert.h"

namespace engine {
namespace {
struct PropertyTable {
    std::unordered_map<std::string, int> ids;
    std::vector<std::string> names;
};
PropertyTable& Properties() {
    static PropertyTable table;
    return table;
}
std::vector<Shader::GlobalValue>& GlobalValues() {
    static std::vector<Shader::GlobalValue> values;
    return values;
}
Shader::GlobalValue* FindGlobal(int id) {
    for (Shader::GlobalValue& g : GlobalValues())
        if (g.id == id) return &g;
    return nullptr;
}
void SetGlobal(int id, const glm::vec4& value, int components) {
    if (id < 0 || id >= int(Properties().names.size())) {
        ENGINE_FAIL("Shader: global value set with unknown property id " + std::to_string(id));
        return;
    }
    Shader::GlobalValue* g = FindGlobal(id);
    if (!g) g = &GlobalValues().emplace_back();
    *g = {id, value, components};
}
}  // namespace

int Shader::PropertyToID(std::string_view name) {
    PropertyTable& t = Properties();
    auto it = t.ids.find(std::string(name));
    if (it != t.ids.end()) return it->second;
    int id = int(t.names.size());
    t.names.emplace_back(name);
    t.ids.emplace(std::string(name), id);
    return id;
}

const std::string& Shader::PropertyName(int id) {
    static const std::string none;
    const PropertyTable& t = Properties();
    return id >= 0 && id < int(t.names.size()) ? t.names[id] : none;
}

void Shader::SetGlobalFloat(int id, float value) { SetGlobal(id, glm::vec4(value, 0, 0, 0), 1); }
void Shader::SetGlobalVector(int id, const glm::vec4& value) { SetGlobal(id, value, 4); }

float Shader::GetGlobalFloat(std::string_view name) {
    const GlobalValue* g = FindGlobal(PropertyToID(name));
    return g ? g->value.x : 0.0f;
}

glm::vec4 Shader::GetGlobalVector(std::string_view name) {
    const GlobalValue* g = FindGlobal(PropertyToID(name));
    return g ? g->value : glm::vec4(0.0f);
}

const std::vector<Shader::GlobalValue>& Shader::Globals() { return GlobalValues(); }

}  // namespace engine
