#pragma once
// The game's colours, chosen to stay readable for colour-blind players: land, water,
// runners and enemies differ clearly in lightness (CIE L*: enemies ≈ 20, water ≈ 44,
// land ≈ 72 with sandy slopes ≈ 78, runners ≈ 95, runners still waiting ≈ 80),
// not only in hue; the main runner wears an amber crown.
// Model builders colour vertices from these; the land and water materials under
// assets/materials carry the same values (a test keeps them in step).
#include "engine/core/Color.h"

namespace engine::Palette {

inline constexpr Color32 kLand{140, 190, 96, 255};    // grass on top of painted land
inline constexpr Color32 kShore{214, 190, 128, 255};  // sand on its slopes
inline constexpr Color32 kWater{40, 108, 160, 255};
inline constexpr Color32 kWaterCrest{86, 150, 196, 255};
inline constexpr Color32 kRunner{244, 242, 234, 255};
inline constexpr Color32 kRunnerDetail{60, 64, 80, 255};  // eyes, belt
inline constexpr Color32 kMainMarker{255, 176, 0, 255};
inline constexpr Color32 kRunnerWaiting{196, 200, 212, 255};  // runners not yet gathered (L* ≈ 80)
inline constexpr Color32 kGateWood{120, 84, 52, 255};
inline constexpr Color32 kGateSign{250, 244, 226, 255};
inline constexpr Color32 kEnemy{92, 24, 44, 255};
inline constexpr Color32 kEnemyDetail{255, 226, 120, 255};  // eyes, horns' tips
inline constexpr Color32 kCarrier{70, 56, 48, 255};
inline constexpr Color32 kCarrierSail{40, 34, 46, 255};
inline constexpr Color32 kWinZone{255, 214, 64, 255};
inline constexpr Color32 kWinZoneLight{255, 250, 230, 255};
inline constexpr Color32 kRock{120, 122, 130, 255};
inline constexpr Color32 kRockDark{88, 90, 98, 255};
inline constexpr Color32 kIslandSand{226, 204, 146, 255};
inline constexpr Color32 kPalmTrunk{128, 92, 58, 255};
inline constexpr Color32 kPalmLeaf{58, 140, 70, 255};
inline constexpr Color32 kShadow{0, 0, 0, 255};

// CIE L* (0 black .. 100 white) of an sRGB colour, for checking the lightness steps.
float Lightness(Color32 c);

}  // namespace engine::Palette
