#pragma once
// An image: a solid colour, or a sprite from a SpriteAtlas tinted by the colour. Filled
// images show only fillAmount (0..1) of themselves: horizontally from the left
// (fillOrigin 0) or right (1), vertically from the bottom (0) or top (1), or radially as a
// pie starting at the top, clockwise unless fillClockwise is false — the look of gauges.
#include <string>

#include "engine/reflect/TypeInfo.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/SpriteAtlas.h"

namespace engine {

class UIImage final : public Graphic {
public:
    enum class Type { Simple = 0, Filled = 1 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 2 };

    const SpriteAtlas* atlas = nullptr;
    std::string sprite;             // a sprite of `atlas`; empty: the whole atlas image
    Type imageType = Type::Simple;  // "type" names the component in data
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;

    template <class R>
    static void Reflect(R& r) {
        Graphic::Reflect(r);
        r.Field("atlas", &UIImage::atlas);
        r.Field("sprite", &UIImage::sprite);
        r.Field("imageType", &UIImage::imageType);
        r.Field("fillMethod", &UIImage::fillMethod);
        r.Field("fillOrigin", &UIImage::fillOrigin);
        r.Field("fillClockwise", &UIImage::fillClockwise);
        r.Field("fillAmount", &UIImage::fillAmount_);
    }

    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1.
    void SetFillAmount(float amount);

    void BuildMesh(UIMesh& mesh, const UIRect& rect, float pixelsPerUnit) override;

private:
    float fillAmount_ = 1.0f;
};
ENGINE_ENUM_VALUES(UIImage::Type, Simple, Filled);
ENGINE_ENUM_VALUES(UIImage::FillMethod, Horizontal, Vertical, Radial360);

}  // namespace engine
