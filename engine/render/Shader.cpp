/*
 * Interns property names in one table shared by the whole process: an id is the name's index in a
 * list, and a map leads from the name back to that index.
 */
#include "engine/render/Shader.h"

#include <unordered_map>
#include <vector>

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
}  // namespace

int Shader::PropertyToID(std::string_view name) {
    PropertyTable& t = Properties();
    auto it = t.ids.find(std::string(name));
    if (it != t.ids.end()) return it->second;
    // The first name gets 0, the next 1. Entries are not removed, so an id stays valid once handed
    // out.
    int id = int(t.names.size());
    t.names.emplace_back(name);
    t.ids.emplace(std::string(name), id);
    return id;
}

// The reference holds only until a new name is interned, since growing the list can move its
// strings.
const std::string& Shader::PropertyName(int id) {
    static const std::string none;
    return IsPropertyID(id) ? Properties().names[id] : none;
}

bool Shader::IsPropertyID(int id) { return id >= 0 && id < int(Properties().names.size()); }

}  // namespace engine
