#pragma once
// LocaleDef: the texts of one language (data asset), a table from key to text. Keys are
// compared exactly (case-sensitive). Authored as {"type": "LocaleDef", "language":
// "French", "languageCode": "FR", "keys": {"MENU_START": "Jouer", ...}}.
#include <string>

#include "engine/platform/SystemLanguage.h"
#include "engine/reflect/Asset.h"
#include "engine/reflect/TypeInfo.h"
#include "toolkit/foundation/SerializableDictionary.h"

namespace Tessel::Localization {

class LocaleDef final : public engine::Asset {
public:
    // The texts by key. Read and written as one JSON object, key to text, in file order.
    struct KeysDic : SerializableDictionary<std::string, std::string> {};

    engine::SystemLanguage language = engine::SystemLanguage::Unknown;
    std::string languageCode;  // short, for the debug strip ("EN", "FR")
    KeysDic keys;

    template <class R>
    static void Reflect(R& r) {
        r.Field("language", &LocaleDef::language);
        r.Field("languageCode", &LocaleDef::languageCode);
        r.Field("keys", &LocaleDef::keys);
    }

    // Makes this locale the current one of the LocalizationManager at once (a tool for
    // checking a language's texts); nothing happens without a manager.
    void Test() const;
};

}  // namespace Tessel::Localization

namespace engine {

template <>
struct ValueTraits<Tessel::Localization::LocaleDef::KeysDic> {
    using Dic = Tessel::Localization::LocaleDef::KeysDic;
    static bool Read(Dic& v, const Json& j, ReadContext& ctx) {
        v.Clear();
        if (!j.is_object()) {
            ctx.Error(std::string("expected an object from key to text, found ") + detail::JsonKind(j));
            return false;
        }
        bool ok = true;
        for (const auto& [key, text] : j.items()) {
            if (!text.is_string()) {
                ctx.Error("the text of \"" + key + "\" is not a string but " + detail::JsonKind(text));
                ok = false;
                continue;
            }
            v.Add(key, text.get<std::string>());
        }
        return ok;
    }
    static void Write(const Dic& v, Json& out, WriteContext&) {
        out = Json::object();
        for (const auto& [key, text] : v) out[key] = text;
    }
    static void Copy(const Dic& from, Dic& to, CopyContext&) { to = from; }
};

}  // namespace engine
