#pragma once
// TextWrapper: the one text output of the interface. It shows a string in any number of
// labels of either kind (plain and rich). With autoFind, the labels are those on its
// object and its active descendants when it is created (or at the first write, if that
// comes first); a label added below it later is not found.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Label.h"
#include "engine/ui/RichLabel.h"

class TextWrapper final : public engine::Component {
public:
    bool autoFind = true;
    std::vector<engine::Ref<engine::Label>> uiTexts;
    std::vector<engine::Ref<engine::RichLabel>> tmTexts;

    template <class R>
    static void Reflect(R& r) {
        r.Field("autoFind", &TextWrapper::autoFind);
        r.Field("uiTexts", &TextWrapper::uiTexts);
        r.Field("tmTexts", &TextWrapper::tmTexts);
    }

    // The string last written, not what a label holds.
    const std::string& text() const { return _text; }
    // Writes into every rich label, then every plain one.
    void SetText(std::string_view value);

    void Awake() override;

private:
    void AutoFind();

    bool autoFindDone = false;
    std::string _text;
};
