#pragma once
// LocalizedText: keeps the TextWrapper on its own object showing the text of `key` in the
// current language, from before its first frame and through every later change of
// language. An empty key empties the label.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "toolkit/ui/TextWrapper.h"

namespace Tessel::Localization {

class LocalizedText final : public engine::Component {
public:
    std::string key;
    engine::Ref<TextWrapper> text;  // found on its own object at creation

    template <class R>
    static void Reflect(R& r) {
        r.Field("key", &LocalizedText::key);
        r.Method("ApplyLocalization", &LocalizedText::ApplyLocalization);
    }

    void ChangeKey(std::string_view newKey);
    void ApplyLocalization();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    bool subscribed = false;
};

}  // namespace Tessel::Localization
