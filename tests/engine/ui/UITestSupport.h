#pragma once
// Helpers for UI tests: a canvas on a screen the size of its reference resolution (so a
// canvas unit is a pixel), elements placed by their rectangle, and taps through the
// scripted input.
#include <string>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"

namespace ui_test {

inline engine::Canvas* MakeCanvas(engine::Engine& engine, glm::vec2 screen = {1080, 1920}) {
    engine.Get<engine::Screen>().SetSize(int(screen.x), int(screen.y));
    engine::GameObject* go = engine.CreateGameObject("Canvas");
    auto* canvas = go->AddComponent<engine::Canvas>();
    canvas->referenceResolution = screen;
    return canvas;
}

// An element covering `rect` (canvas units from the parent's bottom-left corner).
inline engine::GameObject* AddElement(engine::GameObject* parent, const std::string& name,
                                      engine::UIRect rect) {
    engine::GameObject* go = parent->GetEngine().CreateGameObject(name, parent->transform());
    auto* r = go->AddComponent<engine::RectTransform>();
    r->anchorMin = r->anchorMax = r->pivot = {0, 0};
    r->anchoredPosition = rect.min;
    r->sizeDelta = rect.size();
    return go;
}

inline engine::UIImage* AddImage(engine::GameObject* parent, const std::string& name, engine::UIRect rect,
                                 engine::Color color = {1, 1, 1, 1}) {
    auto* image = AddElement(parent, name, rect)->AddComponent<engine::UIImage>();
    image->color = color;
    return image;
}

// Presses at `at` and releases at `release` `holdFrames` frames later, then runs two frames.
inline void Tap(engine::Engine& engine, glm::vec2 at, int holdFrames = 1, glm::vec2 release = {-1, -1}) {
    engine::ScriptedInput script(engine::ScriptClock::Frames);
    if (release.x < 0) release = at;
    script.Begin(0, at);
    if (release != at) script.Move(holdFrames, release);
    script.End(holdFrames);
    engine.Get<engine::Input>().Play(script);
    engine.RunFrames(holdFrames + 2);
}

}  // namespace ui_test
