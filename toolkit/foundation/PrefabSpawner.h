#pragma once
// PrefabSpawner: the spawner of a whole template, named by its Transform.
#include "toolkit/foundation/GenericPrefabSpawner.h"

namespace Tessel::Pooling {

class PrefabSpawner final : public GenericPrefabSpawner<engine::Transform> {};

}  // namespace Tessel::Pooling
