#pragma once
// The ears of the scene: sound is heard only while an enabled listener is active, so
// disabling it silences everything at once (sources keep playing and timing). Positional
// sources are placed relative to the first enabled listener.
#include "engine/core/Component.h"

namespace engine {

class AudioListener final : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
