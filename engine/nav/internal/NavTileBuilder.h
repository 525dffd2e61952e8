#pragma once
// Builds the Detour data of single navigation-mesh tiles from sources with Recast. One
// builder per thread: it holds its own Recast context and scratch buffers. The data is
// allocated with dtAlloc, ready to be added to a dtNavMesh that frees it.
#include <memory>
#include <string>
#include <vector>

#include "engine/nav/NavBuildSettings.h"
#include "engine/nav/NavSource.h"

namespace engine {

// Tile data owned until it is handed to a navigation mesh (Release) or dropped (dtFree).
class NavTileData {
public:
    NavTileData() = default;
    NavTileData(unsigned char* data, int size) : data_(data), size_(size) {}
    NavTileData(NavTileData&& o) noexcept;
    NavTileData& operator=(NavTileData&& o) noexcept;
    ~NavTileData();

    bool empty() const { return data_ == nullptr; }
    unsigned char* data() const { return data_; }
    int size() const { return size_; }
    unsigned char* Release();

private:
    unsigned char* data_ = nullptr;
    int size_ = 0;
};

struct NavTileResult {
    int x = 0;
    int z = 0;
    NavTileData data;  // empty when nothing walkable lies in the tile
};

class NavTileBuilder {
public:
    explicit NavTileBuilder(const NavBuildSettings& settings);
    ~NavTileBuilder();
    NavTileBuilder(const NavTileBuilder&) = delete;
    NavTileBuilder& operator=(const NavTileBuilder&) = delete;

    // The tile (x, z) from every source that reaches into it. Problems are appended to
    // `errors` (the tile then comes out empty).
    NavTileResult Build(int x, int z, const std::vector<NavSource>& sources,
                        std::vector<std::string>& errors);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
