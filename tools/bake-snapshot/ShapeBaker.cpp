/*
 * Turns a JSON list of shapes into a painted-ground snapshot. Bake sets up a temporary engine
 * holding a tiled ground, has ShapeDabs break each shape into round dabs of one radius, and
 * applies them in list order. The painted result is then captured and written out as a typed
 * record. The two readers check points and sizes on the way in; a failed check ends the bake with
 * false and a message in `error`.
 */
#include "ShapeBaker.h"

#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/reflect/Assets.h"
#include "engine/reflect/ReadContext.h"
#include "engine/reflect/Value.h"
#include "game/core/CoreDef.h"
#include "game/core/CoreDefProvider.h"
#include "game/core/PaintableDef.h"
#include "game/ground/Paintable.h"
#include "game/ground/PaintableTiled.h"
#include "game/ground/PaintableTilesSaver.h"

namespace {

using engine::Json;

bool ReadPoint(const Json& j, glm::vec2& out) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
    out = {j[0].get<float>(), j[1].get<float>()};
    // Checked after the conversion, since a number such as 1e39 is finite as a double but becomes
    // infinite as a float.
    return std::isfinite(out.x) && std::isfinite(out.y);
}

// A fallback of 0 makes the key required, because a missing key then returns false; a positive
// fallback makes it optional. A key that is present but not a positive number fails either way.
bool ReadPositive(const Json& shape, const char* key, float fallback, float& out) {
    out = fallback;
    if (!shape.contains(key)) return fallback > 0;
    if (!shape[key].is_number()) return false;
    out = shape[key].get<float>();
    return out > 0 && std::isfinite(out);
}

// The dabs of one shape: centres and a radius.
bool ShapeDabs(const Json& shape, std::vector<glm::vec2>& centres, float& radius, std::string& error) {
    // The caller passes the same vector for each shape, so the previous shape's centres have to go
    // first.
    centres.clear();
    glm::vec2 a, b;
    // The kinds are tested in the order disc, stroke, rectangle; a shape carrying several of these
    // keys is read as the first one found.
    if (shape.contains("disc")) {
        if (!ReadPoint(shape["disc"], a) || !ReadPositive(shape, "radius", 0, radius)) {
            error = "a disc needs \"disc\": [x, z] and a positive \"radius\"";
            return false;
        }
        centres.push_back(a);
        return true;
    }
    if (shape.contains("stroke")) {
        float spacing = 0;
        const Json& points = shape["stroke"];
        if (!points.is_array() || points.empty() || !ReadPositive(shape, "radius", 0, radius) ||
            !ReadPositive(shape, "spacing", 0.5f, spacing)) {
            error =
                "a stroke needs \"stroke\": [[x, z], ...], a positive \"radius\" and a positive \"spacing\"";
            return false;
        }
        for (size_t i = 0; i < points.size(); ++i) {
            if (!ReadPoint(points[i], b)) {
                error = "stroke point " + std::to_string(i) + " is not [x, z]";
                return false;
            }
            // The first point gets its own dab. Each later segment starts at step 1, because its
            // starting point was already placed as the end of the one before.
            if (i == 0) {
                centres.push_back(b);
            } else {
                const float length = glm::distance(a, b);
                // Rounding up keeps the gaps no wider than the spacing: a length of 1.2 at spacing
                // 0.5 gives 3 steps of 0.4. The minimum of 1 covers a repeated point, whose length
                // of 0 would otherwise give no steps and a division by zero.
                const int steps = std::max(1, static_cast<int>(std::ceil(length / spacing)));
                for (int s = 1; s <= steps; ++s)
                    centres.push_back(a + (b - a) * (static_cast<float>(s) / steps));
            }
            a = b;
        }
        return true;
    }
    if (shape.contains("rectangle")) {
        float spacing = 0;
        const Json& corners = shape["rectangle"];
        if (!corners.is_array() || corners.size() != 2 || !ReadPoint(corners[0], a) ||
            !ReadPoint(corners[1], b) || !ReadPositive(shape, "spacing", 1, spacing)) {
            error = "a rectangle needs \"rectangle\": [[x0, z0], [x1, z1]] and a positive \"spacing\"";
            return false;
        }
        // Sorted per axis, so any two opposite corners may be given in either order.
        const glm::vec2 lo = glm::min(a, b), hi = glm::max(a, b);
        // The extra 1 counts the starting edge: a width of 10 at spacing 3 gives 4 columns, at
        // offsets 0, 3, 6 and 9. A rectangle of zero width still gets one column.
        const int nx = static_cast<int>(std::floor((hi.x - lo.x) / spacing)) + 1;
        const int nz = static_cast<int>(std::floor((hi.y - lo.y) / spacing)) + 1;
        if (static_cast<long>(nx) * nz > 1000000) {
            error = "a rectangle of more than a million dabs; use a larger spacing";
            return false;
        }
        // At spacing 2 the radius is 1.5, a little over the 1.414 needed to reach the middle of a
        // lattice cell.
        radius = 0.75f * spacing;  // the lattice's farthest point is spacing / sqrt(2) from a centre
        for (int i = 0; i < nz; ++i)
            for (int j = 0; j < nx; ++j) centres.push_back(lo + glm::vec2(j, i) * spacing);
        return true;
    }
    error = "a shape is a \"disc\", a \"stroke\" or a \"rectangle\"";
    return false;
}

}  // namespace

// `snapshot` is assigned only after every shape has been applied, so a false return leaves it
// untouched.
bool ShapeBaker::Bake(const Json& shapes, Json& snapshot, std::string& error, int& paintedTiles) {
    if (!shapes.is_object() || !shapes.contains("shapes") || !shapes["shapes"].is_array()) {
        error = "the shapes file is an object with a \"shapes\" array";
        return false;
    }
    engine::Engine engine;
    engine.isPlaying = false;  // an editing tool: tiles are plain copies, not pooled
    const std::string defPath = shapes.value("paintableDef", std::string("ground/paintable.json"));
    const std::string tilePath = shapes.value("tile", std::string("ground/tile.json"));
    const PaintableDef* def = engine.GetAssets().Load<PaintableDef>(defPath);
    Paintable* tilePrefab = engine.GetAssets().LoadTemplate<Paintable>(tilePath);
    if (!def || !tilePrefab) {
        const auto& errors = engine.GetAssets().Errors();
        // The latest asset error is preferred as the more specific message; the general one names
        // both paths.
        error = errors.empty() ? "cannot load " + defPath + " or " + tilePath : errors.back();
        return false;
    }
    CoreDef coreDef;
    coreDef.paintableDef = def;
    engine::GameObject* core = engine.CreateGameObject("Core");
    core->AddComponent<CoreDefProvider>()->coreDef = &coreDef;
    auto* ground = engine.CreateGameObject("Ground", core->transform())->AddComponent<PaintableTiled>();
    ground->tilePrefab = tilePrefab;
    ground->tileSize = shapes.value("tileSize", 10.0f);
    ground->resolution = shapes.value("resolution", 5.0f);
    ground->Setup();
    // The base mesh is the sign that Setup could build a grid from the two sizes; painting does
    // not begin without it.
    if (!ground->baseMesh) {
        error = "tileSize and resolution give no usable grid";
        return false;
    }

    std::vector<glm::vec2> centres;
    const Json& list = shapes["shapes"];
    for (size_t i = 0; i < list.size(); ++i) {
        float radius = 0;
        if (!list[i].is_object() || !ShapeDabs(list[i], centres, radius, error)) {
            error = "shapes[" + std::to_string(i) + "]: " + (error.empty() ? "not an object" : error);
            return false;
        }
        // Paint and erase differ only in the fourth component, 1 or 0. Order matters: an erase has
        // to follow the shapes it is meant to cut into.
        const bool erase = list[i].value("erase", false);
        for (const glm::vec2& c : centres)
            ground->ApplyPaint({c.x, 0, c.y}, radius, {0, 0, 0, erase ? 0.0f : 1.0f});
    }

    PaintableTilesColorSerialized result = PaintableTilesSaver::Capture(*ground);
    // Counts the tiles recorded in the capture, not the dabs applied; many dabs can fall on one
    // tile.
    paintedTiles = static_cast<int>(result.coords.size());
    // The record's fields replace whatever `out` held, so the asset's type goes in front afterwards.
    Json fields;
    engine::WriteContext write;
    engine::detail::WriteRecord(engine::TypeOf<PaintableTilesColorSerialized>(), &result, fields, write);
    snapshot = Json{{"type", "PaintableTilesColorSerialized"}};
    for (auto& [key, value] : fields.items()) snapshot[key] = value;
    return true;
}
