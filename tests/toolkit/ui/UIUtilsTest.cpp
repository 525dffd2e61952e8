/*
 * Checks UIUtils against small canvases built in each test: which screen points count as blocked
 * by the UI, and where an element lands when aligned to a world point. The blocking tests need no
 * frames to run, as they ask right after building; the alignment test compares the result with the
 * camera's projection.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UITestSupport.h"
#include "toolkit/ui/UIInputBlocker.h"
#include "toolkit/ui/UINonDrawingGraphic.h"
#include "toolkit/ui/UITouchable.h"
#include "toolkit/ui/UIUtils.h"

namespace {

using Tessel::UI::UIUtils;

TEST(UIUtilsIsInputBlocked, EveryHitCountsButtonsAndBlockersBlockPlainImagesDoNot) {
    engine::Engine engine;
    engine::GameObject* root = ui_test::MakeCanvas(engine)->gameObject();
    ui_test::AddImage(root, "Button", {{0, 0}, {200, 200}})->gameObject()->AddComponent<engine::Button>();
    ui_test::AddImage(root, "Picture", {{400, 0}, {600, 200}});
    // A blocker drawing nothing, behind a plain image.
    engine::GameObject* blocker = ui_test::AddElement(root, "Blocker", {{700, 0}, {900, 200}});
    // The element has no image, so this graphic is what a hit test can find; the blocker component
    // beside it makes the hit count.
    blocker->AddComponent<Tessel::UI::UINonDrawingGraphic>();
    blocker->AddComponent<Tessel::UI::UIInputBlocker>();
    ui_test::AddImage(root, "Cover", {{700, 0}, {900, 200}});
    // A transparent panel without blocker over the button's right half.
    ui_test::AddImage(root, "Panel", {{100, 0}, {300, 300}}, {0, 0, 0, 0});
    struct Case {
        const char* what;
        glm::vec2 point;
        bool blocked;
    };
    // Later siblings lie in front. At (150, 50) the panel, spanning x 100 to 300, covers the
    // button, spanning 0 to 200, so a test that stopped at the topmost hit would answer false.
    // (800, 100) checks the same for a blocker under an image, and (250, 250) shows that the panel
    // alone blocks nothing.
    const Case cases[] = {
        {"over the button", {50, 50}, true},
        {"over the button behind the transparent panel", {150, 50}, true},
        {"over the panel only", {250, 250}, false},
        {"over a plain image only", {500, 100}, false},
        {"over the blocker behind an image", {800, 100}, true},
        {"over nothing", {1000, 1000}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(UIUtils::IsInputBlocked(engine, c.point), c.blocked);
    }
    // A group that lets touches through hides its button from the test too.
    root->AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;
    // The same point was blocked in the table above; the group sits on the canvas root, so it acts
    // on the button through the hierarchy.
    EXPECT_FALSE(UIUtils::IsInputBlocked(engine, {50, 50}));
}

TEST(UIUtilsIsInputBlocked, NothingIsBlockedWithoutAUiAndEachEngineAnswersForItsOwn) {
    engine::Engine engine;
    EXPECT_FALSE(UIUtils::IsInputBlocked(engine, {10, 10}));
    // Both engines are alive together and the first is asked again after the second, so an answer
    // kept in shared state would show up here.
    engine::Engine other;
    ui_test::AddImage(ui_test::MakeCanvas(other)->gameObject(), "Button", {{0, 0}, {200, 200}})
        ->gameObject()
        ->AddComponent<engine::Button>();
    EXPECT_TRUE(UIUtils::IsInputBlocked(other, {10, 10}));
    EXPECT_FALSE(UIUtils::IsInputBlocked(engine, {10, 10}));
}

TEST(UIUtilsAlign, AnElementGoesOverTheCamerasViewOfAPointButNotOfOneBehindIt) {
    engine::Engine engine;
    engine::GameObject* root = ui_test::MakeCanvas(engine)->gameObject();
    engine::GameObject* cameraObject = engine.CreateGameObject("Camera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    engine::GameObject* panel = ui_test::AddElement(root, "Panel", {{100, 100}, {600, 600}});
    // Nested in a panel that is offset by (100, 100), so the alignment must convert into the
    // parent's space and can't use canvas coordinates directly.
    engine::GameObject* marker = ui_test::AddElement(panel, "Marker", {{0, 0}, {50, 50}});
    auto* r = marker->GetComponent<engine::RectTransform>();
    // With the pivot in the middle, the aligned point is the centre of the rectangle, which is
    // what the checks compare.
    r->pivot = {0.5f, 0.5f};
    const glm::vec3 ahead(1, 2, 10);
    UIUtils::AlignToWorldPosition(ahead, r);
    glm::vec3 screen = camera->WorldToScreenPoint(ahead);
    EXPECT_NEAR(r->ScreenRect().center().x, screen.x, 1e-3f);
    EXPECT_NEAR(r->ScreenRect().center().y, screen.y, 1e-3f);

    const glm::vec2 before = r->anchoredPosition;
    // The camera stands at the origin looking along +z: the first point lies behind it, the second
    // at the camera itself with depth 0. Neither has a usable projection, so the marker must keep
    // its place exactly.
    for (glm::vec3 behind : {glm::vec3(1, 2, -10), glm::vec3(0, 0, 0)}) {
        UIUtils::AlignToWorldPosition(behind, r);
        EXPECT_EQ(r->anchoredPosition, before);
    }
    engine::GameObject* target = engine.CreateGameObject("Target");
    target->transform()->SetPosition({-2, -1, 8});
    UIUtils::AlignToWorldObject(target->transform(), r);
    screen = camera->WorldToScreenPoint({-2, -1, 8});
    EXPECT_NEAR(r->ScreenRect().center().x, screen.x, 1e-3f);
}

}  // namespace
