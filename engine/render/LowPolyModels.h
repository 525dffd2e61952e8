#pragma once
// The game's procedural low-poly models, registered in the MeshLibrary under the names
// templates use: "Runner", "RunnerMain" (the runner with an amber crown), "Enemy",
// "Carrier", "WinZone", "Obstacle", "Island" and "BlobShadow". Bodies stand on their
// origin facing +z; sizes in world units (a runner is about 2 tall, an enemy 2.4, the win
// zone a ring 6 across, the island mound 8 across, the blob shadow a disc 1.6 across).
// Colours come from Palette.h. "BlobShadow" carries its softness in vertex alpha: draw
// it with a transparent material (assets/materials/shadow.json).
#include <string>
#include <vector>

namespace engine {

namespace LowPolyModels {
// The names registered, in the order above.
const std::vector<std::string>& Names();
}  // namespace LowPolyModels

}  // namespace engine
