#pragma once
// Named physics layers (0..31) and layer masks. Names come from assets/project.json
// ({"layers": {"Default": 0, "Pathfinding": 8, ...}}), loaded with the assets.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

namespace Layers {
// -1 for an unknown name.
int NameToLayer(std::string_view name);
std::string LayerToName(int layer);
uint32_t GetMask(std::initializer_list<std::string_view> names);
inline uint32_t ToMask(int layer) { return layer >= 0 && layer < 32 ? (1u << layer) : 0u; }
// Replaces the table; returns false (and keeps the old one) if the data is malformed.
bool Load(const nlohmann::ordered_json& project, std::string& error);
}  // namespace Layers

}  // namespace engine
