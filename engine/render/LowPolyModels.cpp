#include "engine/render/LowPolyModels.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Mesh.h"
#include "engine/render/LowPolyBuilder.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/Palette.h"

namespace engine {
namespace {

namespace P = Palette;

// A figure facing +z; `torso` colours the shirt, `armsUp` raises both arms (waving).
void Figure(LowPolyBuilder& b, Color32 body, Color32 detail, Color32 torso, bool armsUp = false) {
    b.Box({-0.2f, 0.4f, 0}, {0.26f, 0.8f, 0.3f}, body);  // legs
    b.Box({0.2f, 0.4f, 0}, {0.26f, 0.8f, 0.3f}, body);
    b.Box({0, 0.82f, 0}, {0.7f, 0.12f, 0.4f}, detail);      // belt
    b.Frustum({0, 0.88f, 0}, 0.38f, 0.3f, 0.6f, 6, torso);  // torso
    const float armAngle = armsUp ? 160.0f : 12.0f, armY = armsUp ? 1.72f : 1.15f;
    b.Box({-0.46f, armY, 0}, {0.16f, 0.6f, 0.18f}, body,
          glm::angleAxis(glm::radians(-armAngle), glm::vec3(0, 0, 1)));
    b.Box({0.46f, armY, 0}, {0.16f, 0.6f, 0.18f}, body,
          glm::angleAxis(glm::radians(armAngle), glm::vec3(0, 0, 1)));
    b.Sphere({0, 1.72f, 0}, 0.3f, 8, 5, body);                   // head
    b.Box({-0.1f, 1.76f, 0.27f}, {0.07f, 0.1f, 0.05f}, detail);  // eyes, facing +z
    b.Box({0.1f, 1.76f, 0.27f}, {0.07f, 0.1f, 0.05f}, detail);
}

std::shared_ptr<Mesh> Runner(bool main) {
    LowPolyBuilder b;
    Figure(b, P::kRunner, P::kRunnerDetail, P::kRunner);
    if (main) {
        // A crown of five points and a ring at the feet, visible from above and the side.
        b.Frustum({0, 1.95f, 0}, 0.26f, 0.26f, 0.1f, 10, P::kMainMarker);
        for (int i = 0; i < 5; ++i) {
            float a = 2.0f * 3.14159265f * float(i) / 5.0f;
            b.Frustum({std::cos(a) * 0.2f, 2.05f, std::sin(a) * 0.2f}, 0.08f, 0.0f, 0.22f, 4, P::kMainMarker);
        }
        b.Frustum({0, 0.0f, 0}, 0.75f, 0.7f, 0.06f, 16, P::kMainMarker);
    }
    return b.Build();
}

// A runner not yet gathered: paler, in a plain grey shirt, waving to be picked up.
std::shared_ptr<Mesh> RunnerWaiting() {
    LowPolyBuilder b;
    Figure(b, P::kRunnerWaiting, P::kRunnerDetail, P::kRunnerWaiting, true);
    return b.Build();
}

// Two posts and a beam across the path (24 wide, the gate's trigger), the sign above the
// middle showing what the gate waits for.
void GateFrame(LowPolyBuilder& b, Color32 beam) {
    b.Box({-11.5f, 1.5f, 0}, {0.6f, 3.0f, 0.6f}, P::kGateWood);
    b.Box({11.5f, 1.5f, 0}, {0.6f, 3.0f, 0.6f}, P::kGateWood);
    b.Box({0, 2.8f, 0}, {23.6f, 0.35f, 0.35f}, beam);
    b.Box({0, 3.9f, 0}, {4.6f, 2.0f, 0.2f}, P::kGateSign);  // the sign's board
}

// Waits for runners: three small figures on the sign.
std::shared_ptr<Mesh> GateFollowers() {
    LowPolyBuilder b;
    GateFrame(b, P::kMainMarker);
    for (int i = -1; i <= 1; ++i) {
        b.Sphere({1.3f * float(i), 4.35f, 0.2f}, 0.28f, 6, 4, P::kRunnerDetail);
        b.Frustum({1.3f * float(i), 3.2f, 0.2f}, 0.35f, 0.22f, 0.8f, 6, P::kRunnerDetail);
    }
    return b.Build();
}

// Waits for an island: a mound with a palm on the sign.
std::shared_ptr<Mesh> GateIsland() {
    LowPolyBuilder b;
    GateFrame(b, P::kIslandSand);
    b.Frustum({0, 3.1f, 0.2f}, 1.6f, 1.0f, 0.5f, 8, P::kIslandSand);
    b.Frustum({0.2f, 3.5f, 0.2f}, 0.1f, 0.08f, 1.0f, 5, P::kPalmTrunk);
    for (int i = 0; i < 4; ++i) {
        float a = 2.0f * 3.14159265f * float(i) / 4.0f;
        b.Box({0.2f + std::cos(a) * 0.35f, 4.5f, 0.2f + std::sin(a) * 0.1f}, {0.7f, 0.06f, 0.25f},
              P::kPalmLeaf, glm::angleAxis(-a, glm::vec3(0, 1, 0)));
    }
    return b.Build();
}

// Holds while an enemy can reach: a horned mask on a dark beam.
std::shared_ptr<Mesh> GateEnemy() {
    LowPolyBuilder b;
    GateFrame(b, P::kEnemy);
    b.Box({0, 3.9f, 0.2f}, {1.4f, 1.2f, 0.3f}, P::kEnemy);
    b.Box({-0.3f, 4.05f, 0.38f}, {0.3f, 0.16f, 0.06f}, P::kEnemyDetail);
    b.Box({0.3f, 4.05f, 0.38f}, {0.3f, 0.16f, 0.06f}, P::kEnemyDetail);
    b.Frustum({-0.5f, 4.5f, 0.2f}, 0.18f, 0.0f, 0.6f, 4, P::kEnemyDetail);
    b.Frustum({0.5f, 4.5f, 0.2f}, 0.18f, 0.0f, 0.6f, 4, P::kEnemyDetail);
    return b.Build();
}

// A rocky ledge 12 wide, 2 high and 8 deep around its centre, grass on top and boulders
// along its faces: the block the climbers get over.
std::shared_ptr<Mesh> Ledge() {
    LowPolyBuilder b;
    b.Box({0, -0.15f, 0}, {12.0f, 1.7f, 8.0f}, P::kRock);
    b.Box({0, 0.85f, 0}, {11.6f, 0.3f, 7.6f}, P::kLand);
    for (int i = 0; i < 6; ++i) {
        const float x = -5.0f + 2.0f * float(i);
        b.Sphere({x, -0.3f, -4.0f}, 0.75f + 0.15f * float(i % 3), 6, 4, i % 2 ? P::kRockDark : P::kRock);
        b.Sphere({x + 0.8f, -0.3f, 4.0f}, 0.7f + 0.15f * float((i + 1) % 3), 6, 4,
                 i % 2 ? P::kRock : P::kRockDark);
    }
    b.Sphere({-6.0f, -0.2f, 0}, 0.9f, 6, 4, P::kRockDark);
    b.Sphere({6.0f, -0.2f, 1.5f}, 0.9f, 6, 4, P::kRockDark);
    return b.Build();
}

std::shared_ptr<Mesh> Enemy() {
    LowPolyBuilder b;
    b.Box({-0.28f, 0.45f, 0}, {0.34f, 0.9f, 0.38f}, P::kEnemy);
    b.Box({0.28f, 0.45f, 0}, {0.34f, 0.9f, 0.38f}, P::kEnemy);
    b.Frustum({0, 0.85f, 0}, 0.5f, 0.62f, 0.85f, 6, P::kEnemy);  // broad shoulders
    b.Box({-0.7f, 1.2f, 0.05f}, {0.24f, 0.8f, 0.26f}, P::kEnemy,
          glm::angleAxis(glm::radians(-18.0f), glm::vec3(0, 0, 1)));
    b.Box({0.7f, 1.2f, 0.05f}, {0.24f, 0.8f, 0.26f}, P::kEnemy,
          glm::angleAxis(glm::radians(18.0f), glm::vec3(0, 0, 1)));
    b.Box({0, 1.98f, 0}, {0.62f, 0.5f, 0.56f}, P::kEnemy);  // head
    b.Box({-0.15f, 2.02f, 0.29f}, {0.12f, 0.08f, 0.04f}, P::kEnemyDetail);
    b.Box({0.15f, 2.02f, 0.29f}, {0.12f, 0.08f, 0.04f}, P::kEnemyDetail);
    b.Frustum({-0.24f, 2.2f, 0}, 0.09f, 0.0f, 0.3f, 4, P::kEnemyDetail);  // horns
    b.Frustum({0.24f, 2.2f, 0}, 0.09f, 0.0f, 0.3f, 4, P::kEnemyDetail);
    return b.Build();
}

std::shared_ptr<Mesh> Carrier() {
    LowPolyBuilder b;
    // A raft-boat: a tapered hull, a deck, a mast and a dark sail; bow towards +z.
    b.SetTransform(glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, 1.8f)));
    b.Frustum({0, 0, 0}, 1.0f, 1.3f, 0.6f, 6, P::kCarrier);
    b.ResetTransform();
    b.Box({0, 0.65f, 0}, {1.8f, 0.1f, 3.2f}, P::kCarrier);
    b.Frustum({0, 0.7f, -0.3f}, 0.08f, 0.06f, 2.4f, 5, P::kCarrier);
    b.Box({0, 2.0f, -0.25f}, {1.6f, 1.5f, 0.06f}, P::kCarrierSail);
    return b.Build();
}

std::shared_ptr<Mesh> WinZone() {
    LowPolyBuilder b;
    // A gold ring with light posts and a banner across: reads as a finish line.
    const int segments = 16;
    for (int i = 0; i < segments; ++i) {
        float a = 2.0f * 3.14159265f * (float(i) + 0.5f) / float(segments);
        glm::vec3 at(std::cos(a) * 3.0f, 0.1f, std::sin(a) * 3.0f);
        glm::quat turn = glm::angleAxis(-a, glm::vec3(0, 1, 0));
        b.Box(at, {0.35f, 0.2f, 1.2f}, (i % 2) ? P::kWinZone : P::kWinZoneLight, turn);
    }
    b.Box({-2.6f, 1.6f, 0}, {0.25f, 3.2f, 0.25f}, P::kWinZoneLight);
    b.Box({2.6f, 1.6f, 0}, {0.25f, 3.2f, 0.25f}, P::kWinZoneLight);
    b.Box({0, 3.0f, 0}, {5.4f, 0.6f, 0.12f}, P::kWinZone);
    return b.Build();
}

std::shared_ptr<Mesh> Obstacle() {
    LowPolyBuilder b;
    // A rock: two turned boulders.
    b.Sphere({0, 0.7f, 0}, 1.0f, 6, 4, P::kRock);
    b.Sphere({0.7f, 0.45f, 0.4f}, 0.6f, 5, 3, P::kRockDark);
    return b.Build();
}

std::shared_ptr<Mesh> Island() {
    LowPolyBuilder b;
    b.Frustum({0, 0, 0}, 4.0f, 2.6f, 1.0f, 10, P::kIslandSand);  // the mound
    // A leaning palm.
    glm::mat4 lean = glm::rotate(glm::translate(glm::mat4(1.0f), {0.6f, 1.0f, 0.2f}), glm::radians(12.0f),
                                 glm::vec3(0, 0, 1));
    b.SetTransform(lean);
    b.Frustum({0, 0, 0}, 0.22f, 0.16f, 3.0f, 5, P::kPalmTrunk);
    for (int i = 0; i < 5; ++i) {
        float a = 2.0f * 3.14159265f * float(i) / 5.0f;
        glm::quat turn =
            glm::angleAxis(-a, glm::vec3(0, 1, 0)) * glm::angleAxis(glm::radians(20.0f), glm::vec3(0, 0, 1));
        b.Box(glm::vec3(std::cos(a), 0, std::sin(a)) * 0.8f + glm::vec3(0, 3.0f, 0), {1.6f, 0.08f, 0.5f},
              P::kPalmLeaf, turn);
    }
    b.ResetTransform();
    return b.Build();
}

std::shared_ptr<Mesh> BlobShadow() {
    LowPolyBuilder b;
    Color32 centre = P::kShadow;
    Color32 rim = P::kShadow;
    rim.a = 0;
    b.Disc({0, 0.04f, 0}, 0.8f, 16, centre, rim);
    return b.Build();
}

using Builder = std::shared_ptr<Mesh> (*)();

const std::vector<std::pair<std::string, Builder>>& Models() {
    static const std::vector<std::pair<std::string, Builder>> models = {
        {"Runner", [] { return Runner(false); }},
        {"RunnerMain", [] { return Runner(true); }},
        {"RunnerWaiting", RunnerWaiting},
        {"GateFollowers", GateFollowers},
        {"GateIsland", GateIsland},
        {"GateEnemy", GateEnemy},
        {"Ledge", Ledge},
        {"Enemy", Enemy},
        {"Carrier", Carrier},
        {"WinZone", WinZone},
        {"Obstacle", Obstacle},
        {"Island", Island},
        {"BlobShadow", BlobShadow},
    };
    return models;
}

const bool registered = [] {
    for (const auto& [name, build] : Models()) {
        Builder b = build;
        MeshLibrary::Register(name, [b](const Json&) { return b(); });
    }
    return true;
}();

}  // namespace

const std::vector<std::string>& LowPolyModels::Names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const auto& model : Models()) out.push_back(model.first);
        return out;
    }();
    return names;
}

}  // namespace engine
