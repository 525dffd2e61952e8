#pragma once
// IslandLabel: the text an island shows above itself: "+" and the number of runners it
// holds (set by IslandSpawn::Setup).
#include <string>

#include "engine/core/Component.h"

class IslandLabel final : public engine::Component {
public:
    std::string text;

    template <class R>
    static void Reflect(R& r) {
        r.Field("text", &IslandLabel::text);
    }
};
