#pragma once
// SampleTarget: an empty marker on a template object, with no fields or behaviour.
#include "engine/core/Component.h"

class SampleTarget final : public engine::Component {
public:
    template <class R>
    static void Reflect(R&) {}
};
