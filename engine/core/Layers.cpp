/*
 * Keeps one process-wide table of 32 names indexed by layer number, where an empty string marks an
 * unnamed layer. Lookups read it directly, and Load fills a separate table first, so a bad entry
 * halfway through leaves the current names untouched.
 */
#include "engine/core/Layers.h"

#include <array>
#include <cstdint>

namespace engine {
namespace {
std::array<std::string, 32>& Table() {
    static std::array<std::string, 32> table = [] {
        std::array<std::string, 32> t;
        t[0] = "Default";
        return t;
    }();
    return table;
}
}  // namespace

int Layers::NameToLayer(std::string_view name) {
    auto& t = Table();
    for (int i = 0; i < 32; ++i)
        if (!t[i].empty() && t[i] == name) return i;
    return -1;
}

std::string Layers::LayerToName(int layer) {
    return layer >= 0 && layer < 32 ? Table()[layer] : std::string();
}

uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    // An unknown name gives -1, which ToMask turns into 0, so it adds no bit. Names on layers 0
    // and 8 give 1 | 256 = 257.
    for (std::string_view n : names) mask |= ToMask(NameToLayer(n));
    return mask;
}

bool Layers::Load(const nlohmann::ordered_json& project, std::string& error) {
    if (!project.is_object() || !project.contains("layers") || !project["layers"].is_object()) {
        error = "expected an object \"layers\" mapping layer names to numbers 0..31";
        return false;
    }
    // Starts empty, so "Default" survives only if the data lists it.
    std::array<std::string, 32> t;
    for (auto& [name, value] : project["layers"].items()) {
        // Read as 64 bits: a narrower read would wrap 4294967297 round to 1.
        if (!value.is_number_integer() || value.get<int64_t>() < 0 || value.get<int64_t>() > 31) {
            error = "layer \"" + name + "\" must be a whole number from 0 to 31";
            return false;
        }
        // If two names share a number, the later one wins.
        t[value.get<size_t>()] = name;
    }
    Table() = t;
    return true;
}

}  // namespace engine
