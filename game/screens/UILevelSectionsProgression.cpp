/*
 * Builds a row of markers for the current level and keeps their flags in step with the core game.
 * Setup stores the shell and subscribes to the section events; InitSections replaces the old
 * markers with one per section prefab, then RefreshSections derives each marker's flags from the
 * current section index. Both event handlers end in that same refresh, so Setup must come first.
 */
#include "game/screens/UILevelSectionsProgression.h"

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "game/level/AppController.h"

ENGINE_REGISTER_TYPE(UILevelSectionsProgression);

// Meant to run once: a second call would overwrite the tokens OnDestroy needs to remove the first
// subscriptions.
void UILevelSectionsProgression::Setup(AppController* app) {
    appController = app;
    CoreController* core = app ? app->coreGame.Get() : nullptr;
    if (!core) return;
    tokens_[0] = core->onSectionCompleted.Add(this, &UILevelSectionsProgression::OnSectionCompleted);
    tokens_[1] = core->onSectionChanged.Add(this, &UILevelSectionsProgression::OnSectionChanged);
}

void UILevelSectionsProgression::OnDestroy() {
    AppController* app = appController.Get();
    if (CoreController* core = app ? app->coreGame.Get() : nullptr) {
        core->onSectionCompleted.Remove(tokens_[0]);
        core->onSectionChanged.Remove(tokens_[1]);
    }
}

void UILevelSectionsProgression::InitSections() {
    AppController* app = appController.Get();
    CoreController* core = app ? app->coreGame.Get() : nullptr;
    if (!core) return;
    // The saved index counts from 0: at index 4 the start marker reads 5 and the last section's
    // marker 6.
    const int64_t level = app->GetPlayerLevel() + 1;
    if (UISection* first = startSection.Get()) {
        first->SetLevel(level);
        first->Refresh(false, true);
    }
    engine::Transform* cont = sectionsCont.Get();
    if (cont) {
        // Destroyed at the end of the frame: deactivated now, so that they no longer show.
        std::vector<engine::Transform*> old(cont->children().begin(), cont->children().end());
        // Walks a copy, so that destroying children cannot disturb the list being iterated.
        for (engine::Transform* child : old) {
            child->gameObject()->SetActive(false);
            GetEngine().Destroy(child->gameObject());
        }
    }
    sections.clear();
    UISection* prefab = sectionPrefab.Get();
    const size_t count = core->CurrentLevelPrefabs().size();
    for (size_t i = 0; prefab && cont && i < count; ++i) {
        UISection* marker = GetEngine().Instantiate(prefab, cont);
        // Spread evenly: marker i is centred at (i + 0.5) / count of the container's width.
        if (auto* rect = marker->gameObject()->GetComponent<engine::RectTransform>()) {
            // With 4 sections the centres fall at 0.125, 0.375, 0.625 and 0.875.
            const float x = (float(i) + 0.5f) / float(count);
            rect->anchorMin = {x, 0.5f};
            rect->anchorMax = {x, 0.5f};
            rect->anchoredPosition = {0, 0};
        }
        if (i + 1 == count) marker->SetLevel(level + 1);
        sections.emplace_back(marker);
    }
    RefreshSections(false);
}

void UILevelSectionsProgression::RefreshSections(bool currentComplete) {
    AppController* app = appController.Get();
    CoreController* core = app ? app->coreGame.Get() : nullptr;
    if (!core) return;
    const int32_t c = core->CurrentSectionIndex();
    // At index 2 of 4, markers 0 and 1 are complete and 2 is current; currentComplete makes 2
    // complete as well.
    for (size_t i = 0; i < sections.size(); ++i)
        if (UISection* marker = sections[i].Get())
            marker->Refresh(int32_t(i) == c, (currentComplete && int32_t(i) == c) || int32_t(i) < c);
}
