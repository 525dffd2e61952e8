#pragma once
// How a mesh is drawn: a shader (by name, see Shader.h), a main colour ("_Color") and
// named float and colour values handed to the shader as uniforms. A data asset
// (assets/materials/*.json, {"type": "Material", "shader": "lit", ...}) shared read-only
// by the renderers that name it; materials made in code belong to their maker, who keeps
// them alive while renderers use them.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/reflect/Asset.h"
#include "engine/reflect/TypeInfo.h"

namespace engine {

struct MaterialFloat {
    std::string name;
    float value = 0.0f;
    template <class R>
    static void Reflect(R& r) {
        r.Field("name", &MaterialFloat::name);
        r.Field("value", &MaterialFloat::value);
    }
};

struct MaterialColor {
    std::string name;
    Color value;
    template <class R>
    static void Reflect(R& r) {
        r.Field("name", &MaterialColor::name);
        r.Field("value", &MaterialColor::value);
    }
};

class Material final : public Asset {
public:
    std::string shader = "lit";
    Color color{1, 1, 1, 1};
    bool transparent = false;  // blended, drawn after opaque meshes, back to front
    bool doubleSided = false;  // both faces drawn (otherwise back faces are culled)
    std::vector<MaterialFloat> floats;
    std::vector<MaterialColor> colors;

    template <class R>
    static void Reflect(R& r) {
        r.Field("shader", &Material::shader);
        r.Field("color", &Material::color);
        r.Field("transparent", &Material::transparent);
        r.Field("doubleSided", &Material::doubleSided);
        r.Field("floats", &Material::floats);
        r.Field("colors", &Material::colors);
    }

    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name, float fallback = 0.0f) const;
    void SetColor(std::string_view name, const Color& value);
    Color GetColor(std::string_view name, const Color& fallback = {}) const;
};

}  // namespace engine
