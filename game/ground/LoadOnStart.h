#pragma once
// LoadOnStart: shows a saved ground without the core game. Before its first frame it
// clears the saver's ground completely and loads the saver's snapshot onto it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ground/PaintableTilesSaver.h"

class LoadOnStart final : public engine::Component {
public:
    engine::Ref<PaintableTilesSaver> saver;

    void Start() override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("saver", &LoadOnStart::saver);
    }
};
