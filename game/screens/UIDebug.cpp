/*
 * Turns the panel's buttons into calls on the shell found in Awake, and builds the list of levels.
 * OpenLevels clears the old entries and has AddEntry make a button per section, with entries_
 * giving each its cell in the grid. A click leads to ChooseLevel, which leaves the choice in the
 * core's debugForcedLevel and quits the level.
 */
#include "game/screens/UIDebug.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/core/CoreDef.h"
#include "game/core/ProgressionDef.h"
#include "game/level/AppController.h"
#include "toolkit/foundation/ComponentsUtils.h"
#include "toolkit/services/VersionUtils.h"

ENGINE_REGISTER_TYPE(UIDebug);

void UIDebug::Awake() {
    app = Tessel::ComponentsUtils::FindInScene<AppController>(this);
    if (!app)
        engine::Log::Error("UIDebug " + gameObject()->name +
                           ": no AppController in the scene; its commands do nothing");
    if (engine::Toggle* toggle = uiToggle.Get()) toggle->onValueChanged.Add(this, &UIDebug::ToggleUI);
}

void UIDebug::Start() {
    const Tessel::VersionData* version = Tessel::VersionUtils::GetVersionData(GetEngine().GetAssets());
    if (TextWrapper* text = infos.Get())
        text->SetText(std::string(kVersionPrefix) + (version ? version->GetFullDebugVersion() : "?"));
}

// The commands go to the shell; without one (logged at creation) they do nothing.
void UIDebug::Command(void (AppController::*command)()) {
    if (AppController* a = app.Get()) (a->*command)();
}

void UIDebug::ResetData() { Command(&AppController::ResetData); }
void UIDebug::RestartLevel() { Command(&AppController::Restart); }
void UIDebug::QuitLevel() { Command(&AppController::Quit); }
void UIDebug::LevelUp() { Command(&AppController::DebugNextLevel); }
void UIDebug::DebugRich() { Command(&AppController::DebugRich); }
void UIDebug::DebugPoor() { Command(&AppController::DebugPoor); }

void UIDebug::ToggleUI(bool value) {
    // Only the alpha changes: the interface's objects stay active while it is out of sight.
    if (engine::CanvasGroup* group = ui.Get()) group->SetAlpha(value ? 1.0f : 0.0f);
}

void UIDebug::OpenLevels() {
    if (engine::Transform* list = searchResultList.Get()) {
        // Destroyed at the end of the frame; out of sight and out of reach at once.
        for (int i = list->childCount() - 1; i >= 0; --i) {
            engine::GameObject* old = list->GetChild(i)->gameObject();
            old->SetActive(false);
            GetEngine().Destroy(old);
        }
    }
    // The old entries are still children of the list until the frame ends, so its child count
    // could not place the new ones; this counter starts again from the first cell.
    entries_ = 0;
    if (Tessel::UI::UIMenuBase* menu = searchResultMenu.Get()) menu->Show();
    // Added before the progression is looked up, so the way back to generated levels is offered
    // even when there is no progression to list.
    AddEntry(kDefaultLevelsEntry, nullptr);
    AppController* a = app.Get();
    CoreController* core = a ? a->coreGame.Get() : nullptr;
    const ProgressionDef* progression = core && core->def ? core->def->GetProgression() : nullptr;
    if (!progression) return;
    for (const engine::Ref<Section>& section : progression->sections)
        if (Section* s = section.Get()) AddEntry(s->gameObject()->name, s);
}

void UIDebug::AddEntry(const std::string& name, Section* forced) {
    engine::Button* prefab = searchResultButtonPrefab.Get();
    engine::Transform* list = searchResultList.Get();
    if (!prefab || !list) return;
    engine::Button* entry = GetEngine().Instantiate(prefab, list);
    entry->gameObject()->SetActive(true);
    entry->gameObject()->name = name;
    // The click may come much later, so it keeps a Ref that can turn empty rather than a raw
    // pointer. The default entry holds an empty Ref too, which is why isDefault is captured beside
    // it.
    engine::Ref<Section> chosen = forced;
    // A section gone since the list was filled chooses nothing.
    entry->onClick.Add([this, chosen, isDefault = forced == nullptr] {
        if (isDefault || chosen) ChooseLevel(chosen.Get());
    });
    if (auto* label = entry->gameObject()->GetComponentInChildren<engine::Label>()) label->SetText(name);
    if (auto* rect = entry->gameObject()->GetComponent<engine::RectTransform>()) {
        // At least one column, since the count divides below. With 3 columns the entry numbered 4
        // (the fifth) lands in column 1 of row 1.
        const int columns = std::max(1, searchResultColumns);
        const int column = entries_ % columns, row = entries_ / columns;
        // Centres the columns on the prefab's own position: 3 columns 200 apart get offsets of
        // -200, 0 and 200, and 2 columns get -100 and 100.
        rect->anchoredPosition.x += (float(column) - float(columns - 1) / 2) * searchResultColumnSpacing;
        rect->anchoredPosition.y -= float(row) * searchResultSpacing;
    }
    ++entries_;
}

void UIDebug::ChooseLevel(Section* forced) {
    AppController* a = app.Get();
    CoreController* core = a ? a->coreGame.Get() : nullptr;
    if (!core) return;
    // Emptied first, so at most one section is forced; left empty, it means generated levels.
    core->debugForcedLevel.clear();
    if (forced) core->debugForcedLevel.push_back(forced);
    if (Tessel::UI::UIMenuBase* menu = searchResultMenu.Get()) menu->Hide();
    // Comes last, so the choice is already stored when the shell leaves the level.
    a->Quit();
}
