/*
 * Renders a level section as a map seen from above, with world x running right, world z running
 * down and a legend strip below. Draw paints in layers from the ground up to the solution strokes,
 * and each layer may cover the ones before it. Most layers walk the object tree afresh with Visit,
 * since a single walk would stack the symbols in tree order instead. ToPixel places all symbols,
 * and DrawGround applies its inverse to find the ground under a pixel, so the two have to change
 * together.
 */
#include "SectionMap.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "game/actors/Enemy.h"
#include "game/actors/EnemySpawn.h"
#include "game/actors/GroundTypeDetection.h"
#include "game/actors/PathFinderDirect.h"
#include "game/actors/RunnerAllySpawn.h"
#include "game/actors/SpawnWhenReachGround.h"
#include "game/autoplay/SectionLosingLine.h"
#include "game/autoplay/SectionSolution.h"
#include "game/core/CoreDef.h"
#include "game/gates/IslandSpawn.h"
#include "game/gates/TriggerStopForEnemyIsolated.h"
#include "game/gates/TriggerStopForFollowers.h"
#include "game/gates/TriggerStopForIslandDrawn.h"
#include "game/ground/PaintableTilesSaver.h"
#include "game/level/Section.h"

namespace {

constexpr Rgb kWater{46, 104, 168}, kShallow{96, 160, 190}, kLand{222, 196, 132}, kShore{170, 140, 84};
constexpr Rgb kRock{120, 116, 110}, kRunner{255, 255, 255}, kOutline{20, 20, 30}, kLeader{255, 214, 0};
constexpr Rgb kEnemy{220, 40, 40}, kCarrier{130, 20, 20}, kDirect{255, 120, 60}, kIsland{200, 70, 220};
constexpr Rgb kFollowersGate{255, 150, 0}, kIslandGate{200, 70, 220}, kEnemyGate{220, 40, 40};
constexpr Rgb kPath{40, 40, 40}, kGoal{40, 200, 80}, kSolution{30, 60, 255}, kLosing{255, 40, 160};
constexpr Rgb kClamp{255, 255, 255}, kLegend{30, 30, 36}, kText{240, 240, 240};
constexpr float kWalkableHeight = -1.0f;  // world y of the sections' navigation bounds' lower face

glm::vec2 ToPixel(glm::vec3 world) {
    return {(world.x - SectionMap::kMinX) * SectionMap::kPixelsPerUnit,
            (world.z - SectionMap::kMinZ) * SectionMap::kPixelsPerUnit};
}
// The y of a vec2 holds world z, so it moves to the z slot; the height plays no part in the
// result.
glm::vec2 ToPixel(glm::vec2 worldXZ) { return ToPixel(glm::vec3(worldXZ.x, 0, worldXZ.y)); }

// Depth first, a parent before its children, so within one walk children are drawn over their
// parents.
void Visit(const engine::GameObject& object, const std::function<void(const engine::GameObject&)>& f) {
    f(object);
    const engine::Transform* t = object.transform();
    for (int i = 0; i < t->childCount(); ++i) Visit(*t->GetChild(i)->gameObject(), f);
}

// The land's paint fraction at world (x, z): bilinear over the snapshot's tile vertices.
class GroundSampler {
public:
    // Stores pointers to the snapshot's colour arrays, not copies, so the snapshot has to outlive
    // the sampler. Without a snapshot the map stays empty and At returns 0 everywhere.
    GroundSampler(const PaintableTilesColorSerialized* snapshot, float tileSize, int grid)
        : tileSize_(tileSize), grid_(grid) {
        if (!snapshot) return;
        // Stops at the shorter of the two lists, so a coordinate without mesh data is ignored.
        for (size_t k = 0; k < snapshot->coords.size() && k < snapshot->meshDatas.size(); ++k)
            tiles_[Key(snapshot->coords[k])] = &snapshot->meshDatas[k].colors;
    }
    float At(float x, float z) const {
        // Floor, not truncation, keeps negative positions in the right tile: x = -3 with tile size
        // 10 is tile -1, at 7 from its edge. Truncation would give tile 0.
        const int tx = int(std::floor(x / tileSize_)), tz = int(std::floor(z / tileSize_));
        const auto it = tiles_.find(Key({tx, tz}));
        // Ground without a saved tile counts as unpainted.
        if (it == tiles_.end()) return 0;
        const std::vector<float>& c = *it->second;
        const float step = tileSize_ / grid_;
        // Position within the tile, measured in grid cells: with tile size 10 and grid 50 a cell
        // is 0.2 wide, so x = 12.5 lies in tile 1 at fx = 12.5, halfway between columns 12 and 13.
        const float fx = (x - tx * tileSize_) / step, fz = (z - tz * tileSize_) / step;
        // Rounding can put a point on the tile's far edge; the clamp keeps the neighbours j + 1
        // and i + 1 within the tile's vertices.
        const int j = std::clamp(int(fx), 0, grid_ - 1), i = std::clamp(int(fz), 0, grid_ - 1);
        const float u = fx - j, v = fz - i;
        auto vertex = [&](int row, int col) {
            // A tile has grid + 1 vertices per side, stored row by row along x: row 2, column 3
            // with grid 50 is index 2 × 51 + 3 = 105. An index past the stored colours reads as
            // unpainted.
            const size_t index = size_t(row) * (grid_ + 1) + col;
            return index < c.size() ? c[index] : 0.0f;
        };
        // Blends along x on the two nearest rows, then between those rows along z.
        return (vertex(i, j) * (1 - u) + vertex(i, j + 1) * u) * (1 - v) +
               (vertex(i + 1, j) * (1 - u) + vertex(i + 1, j + 1) * u) * v;
    }

private:
    // x fills the upper 32 bits and z the lower. The mask stops a negative z from spreading its
    // sign bits over x: tile (0, -1) gives 0xffffffff, with the upper half still 0.
    static long long Key(glm::ivec2 c) { return (static_cast<long long>(c.x) << 32) ^ (c.y & 0xffffffffll); }
    float tileSize_;
    int grid_;
    std::unordered_map<long long, const std::vector<float>*> tiles_;
};

void DrawGround(Raster& map, const Section& section, float maxHeight) {
    const PaintableTilesSaver* saver = section.savedGround.Get();
    const PaintableTiled* tiled = section.paintable.Get();
    const float tileSize = tiled ? tiled->tileSize : 10;
    // Grid cells along a tile's side. At least 1, since the sampler divides by it; without a
    // paintable, 50 cells on a tile of 10 units are assumed.
    const int grid = tiled ? std::max(1, int(tiled->tileSize * tiled->resolution)) : 50;
    const GroundSampler ground(saver ? saver->savedTilesColor : nullptr, tileSize, grid);
    for (int y = 0; y < map.height(); ++y)
        for (int x = 0; x < map.width(); ++x) {
            // Samples at the pixel's centre, hence the half.
            const float wx = SectionMap::kMinX + (x + 0.5f) / SectionMap::kPixelsPerUnit;
            const float wz = SectionMap::kMinZ + (y + 0.5f) / SectionMap::kPixelsPerUnit;
            // The ground lies maxHeight below the water line and paint raises it by paint × maxHeight:
            // land is what GroundTypeDetection calls Solid, the shore what the navigation mesh still
            // walks (above its bounds' lower face) though runners drown there.
            const float height = (ground.At(wx, wz) - 1) * maxHeight;
            // Tested from the highest ground down, so each branch needs only its lower bound. With
            // maxHeight 4, paint 0.75 gives height -1, just high enough for kWalkableHeight, while
            // paint 0.04 gives -3.84, below the -3.8 limit, and stays water.
            Rgb c = kWater;
            if (height >= GroundTypeDetection::kSolidHeight)
                c = kLand;
            else if (height >= kWalkableHeight)
                c = kShore;
            else if (height > -0.95f * maxHeight)
                c = kShallow;
            map.Blend(x, y, c);
        }
}

// Losing lines go under the solution, wider and dashed, so that both show where they share a way.
void DrawStrokes(Raster& map, const std::vector<SolutionStroke>& strokes, Rgb colour, bool dashed) {
    for (const SolutionStroke& s : strokes) {
        // Starts at the second point, so a stroke of one point has no line, just its end marks.
        for (size_t i = 1; i < s.points.size(); ++i) {
            const glm::vec2 a = ToPixel(s.points[i - 1]), b = ToPixel(s.points[i]);
            if (dashed)
                map.DashedLine(a, b, 7, 9, colour);
            else
                map.Line(a, b, 3, colour, 0.95f);
        }
        // A filled disc marks the start and a ring the end, which shows the direction of travel.
        // The check is needed because front and back require at least one point.
        if (!s.points.empty()) {
            map.Disc(ToPixel(s.points.front()), 5, colour);
            map.Ring(ToPixel(s.points.back()), 5, 2, colour);
        }
    }
}

}  // namespace

Raster SectionMap::Draw(const Section& section, float maxHeight) {
    const int width = int((kMaxX - kMinX) * kPixelsPerUnit), height = int((kMaxZ - kMinZ) * kPixelsPerUnit);
    // The surface is taller than the map by the legend. DrawGround colours those extra rows too,
    // and they are covered again near the end.
    Raster map(width, height + kLegendHeight, kLegend);
    DrawGround(map, section, maxHeight);
    const engine::GameObject& root = *section.gameObject();

    // Obstacles under everything that stands on them.
    Visit(root, [&](const engine::GameObject& o) {
        const auto* box = o.GetComponent<engine::BoxCollider>();
        // Triggers are skipped here; those belonging to gates are drawn as bars further down.
        if (!box || box->isTrigger || o.layer != 9) return;  // 9: "Obstacle"
        const glm::vec3 c = o.transform()->position() + box->center;
        map.FillRect(ToPixel(c - box->size / 2.0f), ToPixel(c + box->size / 2.0f), kRock);
    });

    // The paint clamp around the goal's x.
    if (const engine::Transform* goal = section.Goal()) {
        // Two upright lines, 10 world units to either side of the goal, running the height of the
        // map but not into the legend.
        for (float side : {-10.0f, 10.0f}) {
            const float x = ToPixel(goal->position() + glm::vec3(side, 0, 0)).x;
            map.DashedLine({x, 0}, {x, float(height)}, 1, 6, kClamp);
        }
    }

    // Path: start, waypoints, goal.
    glm::vec2 previous{};
    bool first = true;
    if (const engine::Transform* start = section.start.Get()) {
        const glm::vec2 p = ToPixel(start->position());
        map.Line(p - glm::vec2(5, 5), p + glm::vec2(5, 5), 2, kPath);
        map.Line(p - glm::vec2(5, -5), p + glm::vec2(5, -5), 2, kPath);
    }
    for (const auto& point : section.path) {
        // Empty entries are passed over, so the dashes join the waypoints before and after the
        // gap.
        if (!point) continue;
        const glm::vec2 p = ToPixel(point->position());
        // The first waypoint has nothing to join to. The start cross and the goal ring are
        // separate marks, without a dashed line to the path.
        if (!first) map.DashedLine(previous, p, 2, 5, kPath);
        map.FillRect(p - glm::vec2(3), p + glm::vec2(3), kPath);
        previous = p;
        first = false;
    }
    if (const engine::Transform* goal = section.Goal()) map.Ring(ToPixel(goal->position()), 11, 4, kGoal);

    // Gates, with lines to what they wait for.
    Visit(root, [&](const engine::GameObject& o) {
        const glm::vec3 at = o.transform()->position();
        const auto* box = o.GetComponent<engine::BoxCollider>();
        // Half the gate's width in world units: taken from its box if it has one, otherwise 12.
        const float half = box ? box->size.x / 2 : 12;
        auto bar = [&](Rgb c) {
            map.Line(ToPixel(at - glm::vec3(half, 0, 0)), ToPixel(at + glm::vec3(half, 0, 0)), 5, c, 0.85f);
        };
        if (const auto* g = o.GetComponent<TriggerStopForFollowers>()) {
            bar(kFollowersGate);
            for (const auto& spawn : g->alliesToWait)
                if (spawn)
                    map.DashedLine(ToPixel(at), ToPixel(spawn->transform()->position()), 2, 4,
                                   kFollowersGate);
        }
        if (const auto* g = o.GetComponent<TriggerStopForIslandDrawn>()) {
            bar(kIslandGate);
            if (g->islandToWait)
                map.DashedLine(ToPixel(at), ToPixel(g->islandToWait->transform()->position()), 2, 4,
                               kIslandGate);
        }
        if (const auto* g = o.GetComponent<TriggerStopForEnemyIsolated>()) {
            // This gate's bar has a fixed half width of 8 units instead of the box's width.
            map.Line(ToPixel(at - glm::vec3(8, 0, 0)), ToPixel(at + glm::vec3(8, 0, 0)), 5, kEnemyGate,
                     0.85f);
            // Reaches lengthToCheck units from the gate towards larger z, which is downwards on
            // the map.
            map.Line(ToPixel(at), ToPixel(at + glm::vec3(0, 0, g->lengthToCheck)), 2, kEnemyGate, 0.6f);
            for (const auto& spawn : g->enemiesToIsolate)
                if (spawn)
                    map.DashedLine(ToPixel(at), ToPixel(spawn->transform()->position()), 2, 4, kEnemyGate);
        }
    });

    // Islands: the ring to cover, and a dot per runner it holds.
    Visit(root, [&](const engine::GameObject& o) {
        const auto* island = o.GetComponent<IslandSpawn>();
        if (!island) return;
        const glm::vec2 p = ToPixel(o.transform()->position());
        // The radius is 4 world units and grows with the map's scale; the line thickness of 3 is
        // in pixels.
        map.Ring(p, 4 * kPixelsPerUnit, 3, kIsland);
        for (const auto& spawn : island->spawns)
            if (spawn) map.Disc(ToPixel(spawn->position()), 3, kIsland);
    });

    // Runners and enemies, the leader (smallest z) ringed.
    const RunnerAllySpawn* leader = nullptr;
    Visit(root, [&](const engine::GameObject& o) {
        // The leader needs a walk of its own, because it is known only once all runners have been
        // compared. On equal z the first one visited stays.
        if (const auto* r = o.GetComponent<RunnerAllySpawn>())
            if (!leader || o.transform()->position().z < leader->transform()->position().z) leader = r;
    });
    int runners = 0, enemies = 0;
    Visit(root, [&](const engine::GameObject& o) {
        const glm::vec2 p = ToPixel(o.transform()->position());
        if (const auto* r = o.GetComponent<RunnerAllySpawn>()) {
            ++runners;
            // A larger dark disc beneath leaves a rim of 1.5 pixels, so the white runner stands
            // out on light ground.
            map.Disc(p, 6, kOutline);
            map.Disc(p, 4.5f, kRunner);
            if (r == leader) map.Ring(p, 9, 2.5f, kLeader);
        }
        if (const auto* e = o.GetComponent<EnemySpawn>()) {
            ++enemies;
            const Enemy* kind = e->forceEnemyToSpawn.Get();
            // A spawn without a forced enemy has no body to inspect and falls through to the plain
            // enemy disc.
            const engine::GameObject* body = kind ? kind->gameObject() : nullptr;
            // Tested before PathFinderDirect, so an enemy with both components is drawn as a
            // carrier: a block of 2.4 by 4 world units with a dot on it.
            if (body && body->GetComponent<SpawnWhenReachGround>()) {
                map.FillRect(p - glm::vec2(1.2f, 2) * kPixelsPerUnit, p + glm::vec2(1.2f, 2) * kPixelsPerUnit,
                             kCarrier);
                map.Disc(p, 4, kEnemy);
            } else {
                map.Disc(p, 7, kOutline);
                map.Disc(p, 5.5f, body && body->GetComponent<PathFinderDirect>() ? kDirect : kEnemy);
            }
        }
    });

    // Strokes are collected first and drawn afterwards, because the tree may hold a solution ahead
    // of a losing line, which would then cover it.
    std::vector<const SectionLosingLine*> losing;
    std::vector<const SectionSolution*> solutions;
    Visit(root, [&](const engine::GameObject& o) {
        if (const auto* solution = o.GetComponent<SectionSolution>()) solutions.push_back(solution);
        if (const auto* line = o.GetComponent<SectionLosingLine>()) losing.push_back(line);
    });
    for (const SectionLosingLine* line : losing) DrawStrokes(map, line->strokes, kLosing, true);
    for (const SectionSolution* solution : solutions) DrawStrokes(map, solution->strokes, kSolution, false);

    // Clears whatever the ground and the symbols left in the legend rows, so it has to follow all
    // map drawing and precede the text.
    map.FillRect({0, float(height)}, {float(width), float(height + kLegendHeight)}, kLegend);
    map.Text({6, float(height) + 3}, root.name + "  (difficulty " + std::to_string(section.difficulty) + ")",
             15, kText);
    // The first text line starts at 3 and is 15 pixels high, ending at 18, so this one at 21
    // clears it.
    map.Text({6, float(height) + 21},
             std::to_string(runners) + " runners, " + std::to_string(enemies) + " enemies, " +
                 std::to_string(losing.size()) + " losing line" + (losing.size() == 1 ? "" : "s"),
             13, kText);
    return map;
}
