#pragma once
// UILevelSectionsProgression: the in-game display's bar of the current level's sections: a
// first marker with the number of the level being played, then one marker per section
// (the last also carrying the next level's number), spread evenly across sectionsCont.
// Markers before the current section are complete, the current one is current (and
// complete once its section is won), later ones neither. Rebuilt at each showing of the
// in-game display; the two section events of the core game move the flags on.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/screens/UISection.h"

class AppController;

class UILevelSectionsProgression final : public engine::Component {
public:
    engine::Ref<UISection> startSection;
    engine::Ref<UISection> sectionPrefab;
    engine::Ref<engine::Transform> sectionsCont;
    std::vector<engine::Ref<UISection>> sections;  // the current level's markers, in section order
    engine::Ref<AppController> appController;      // set by Setup

    template <class R>
    static void Reflect(R& r) {
        r.Field("startSection", &UILevelSectionsProgression::startSection);
        r.Field("sectionPrefab", &UILevelSectionsProgression::sectionPrefab);
        r.Field("sectionsCont", &UILevelSectionsProgression::sectionsCont);
    }

    void Setup(AppController* app);
    void InitSections();
    void RefreshSections(bool currentComplete);

    void OnDestroy() override;

private:
    void OnSectionCompleted() { RefreshSections(true); }
    void OnSectionChanged() { RefreshSections(false); }

    int tokens_[2] = {};
};
