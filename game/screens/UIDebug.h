#pragma once
// UIDebug: the testers' panel behind the debug switch (UIDebugToggle). It shows the full
// version, and its buttons (bound in the authored panel) reset the saved progress, restart,
// quit or skip the level, hide the rest of the interface, and list the progression's
// section templates: choosing one plays it alone (between the initial and final sections)
// at the next warm-up, "DEFAULT LEVELS" goes back to generated levels.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Toggle.h"
#include "toolkit/ui/TextWrapper.h"
#include "toolkit/ui/UIMenuBase.h"

class AppController;
class Section;

class UIDebug final : public engine::Component {
public:
    static constexpr const char* kVersionPrefix = "Version : ";
    static constexpr const char* kDefaultLevelsEntry = "DEFAULT LEVELS";

    engine::Ref<TextWrapper> infos;
    engine::Ref<engine::CanvasGroup> ui;  // the interface that ToggleUI shows or hides
    engine::Ref<AppController> app;       // found in the scene at creation
    engine::Ref<engine::Transform> searchResultList;
    engine::Ref<Tessel::UI::UIMenuBase> searchResultMenu;
    engine::Ref<engine::Button> searchResultButtonPrefab;  // one entry; a label below it
    float searchResultSpacing = 150;                       // canvas units from one entry's top to the next
    int searchResultColumns = 1;                           // entries side by side, row after row
    float searchResultColumnSpacing = 0;                   // canvas units from one column to the next
    engine::Ref<engine::Toggle> uiToggle;                  // optional: its value goes to ToggleUI

    template <class R>
    static void Reflect(R& r) {
        r.Field("infos", &UIDebug::infos);
        r.Field("ui", &UIDebug::ui);
        r.Field("searchResultList", &UIDebug::searchResultList);
        r.Field("searchResultMenu", &UIDebug::searchResultMenu);
        r.Field("searchResultButtonPrefab", &UIDebug::searchResultButtonPrefab);
        r.Field("searchResultSpacing", &UIDebug::searchResultSpacing);
        r.Field("searchResultColumns", &UIDebug::searchResultColumns);
        r.Field("searchResultColumnSpacing", &UIDebug::searchResultColumnSpacing);
        r.Field("uiToggle", &UIDebug::uiToggle);
        r.Method("ResetData", &UIDebug::ResetData);
        r.Method("RestartLevel", &UIDebug::RestartLevel);
        r.Method("QuitLevel", &UIDebug::QuitLevel);
        r.Method("LevelUp", &UIDebug::LevelUp);
        r.Method("OpenLevels", &UIDebug::OpenLevels);
        r.Method("DebugRich", &UIDebug::DebugRich);
        r.Method("DebugPoor", &UIDebug::DebugPoor);
    }

    void ResetData();
    void RestartLevel();
    void QuitLevel();
    void LevelUp();
    void ToggleUI(bool value);
    void OpenLevels();
    void DebugRich();
    void DebugPoor();

    void Awake() override;
    void Start() override;

private:
    void Command(void (AppController::*command)());
    // An entry of the level list: `forced` empty plays generated levels again.
    void AddEntry(const std::string& name, Section* forced);
    void ChooseLevel(Section* forced);

    int entries_ = 0;
};
