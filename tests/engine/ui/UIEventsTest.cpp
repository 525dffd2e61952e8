/*
 * Plays presses, moves and releases into a UI and checks which element hears of them and as what.
 * The fixture puts elements on one canvas, where a later sibling lies in front of an earlier one,
 * and a scripted tap runs enough frames to pass its release before the test reads the outcome.
 * Outcomes come back through a shared click counter, an image's tint, a toggle's callback or a
 * list of recorded calls. Where only the hits matter, a test queries the ray cast directly. Steps
 * within a test share one engine, so their order counts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UITestSupport.h"

namespace {

using ui_test::AddImage;

struct UIEventsTest : ::testing::Test {
    // Members are initialised in this order: the canvas is made in the engine and the root comes
    // from the canvas, so the engine has to stay first.
    engine::Engine engine;
    engine::Canvas* canvas = ui_test::MakeCanvas(engine);
    engine::GameObject* root = canvas->gameObject();
    int clicks = 0;

    engine::Button* AddButton(engine::GameObject* parent, const std::string& name, engine::UIRect rect) {
        engine::UIImage* image = AddImage(parent, name, rect);
        auto* button = image->gameObject()->AddComponent<engine::Button>();
        // Buttons made here share one counter, so a click delivered to the wrong button shows up
        // in the count as well.
        button->onClick.Add([this] { ++clicks; });
        return button;
    }
};

TEST_F(UIEventsTest, AClickReachesTheFrontMostElementOnlyAndAPassThroughGroupLetsItBehind) {
    engine::Button* button = AddButton(root, "Button", {{100, 100}, {300, 200}});
    // A fully transparent panel over the button: still hit, so it takes the click.
    engine::UIImage* panel = AddImage(root, "Panel", {{0, 0}, {1080, 1920}}, {0, 0, 0, 0});
    ui_test::Tap(engine, {150, 150});
    EXPECT_EQ(clicks, 0);

    std::vector<engine::UIRaycastHit> hits;
    engine.Get<engine::UISystem>().Raycast({150, 150}, hits);
    // The indexed reads below need two entries, so a wrong count ends the test here. The panel was
    // added after the button and so comes first.
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].gameObject, panel->gameObject());
    EXPECT_EQ(hits[1].gameObject, button->gameObject());

    panel->gameObject()->AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;
    ui_test::Tap(engine, {150, 150});
    EXPECT_EQ(clicks, 1);
    // Blocking goes back on so that the next tap can get through only because of raycastTarget.
    panel->gameObject()->GetComponent<engine::CanvasGroup>()->blocksRaycasts = true;
    panel->raycastTarget = false;  // an image that ignores the ray cast lets it through too
    ui_test::Tap(engine, {150, 150});
    EXPECT_EQ(clicks, 2);
}

TEST_F(UIEventsTest, ClicksNeedThePressAndTheReleaseOnTheSameInteractableButton) {
    engine::Button* button = AddButton(root, "Button", {{100, 100}, {300, 200}});
    // This button also counts, so a click fired by the release alone would make the "released on
    // another button" case give 1 instead of 0.
    AddButton(root, "Other", {{500, 100}, {700, 200}});
    struct Case {
        const char* what;
        glm::vec2 press, release;
        bool interactable, groupInteractable;
        int clicks;
    };
    // Each failing row breaks one condition. In the last one x = 300 is the maximum of the
    // button's rectangle, and a point on that edge does not belong to it.
    const Case cases[] = {
        {"press and release on it", {150, 150}, {150, 150}, true, true, 1},
        {"released after sliding off", {150, 150}, {900, 900}, true, true, 0},
        {"released on another button", {150, 150}, {550, 150}, true, true, 0},
        {"pressed elsewhere, released on it", {900, 900}, {150, 150}, true, true, 0},
        {"not interactable", {150, 150}, {150, 150}, false, true, 0},
        {"under a group that is not interactable", {150, 150}, {150, 150}, true, false, 0},
        {"on the far edge (outside)", {300, 150}, {300, 150}, true, true, 0},
    };
    // The group sits on the parent of both buttons, so its flag acts from above while the button's
    // own flag stays true.
    auto* group = root->AddComponent<engine::CanvasGroup>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clicks = 0;
        button->interactable = c.interactable;
        group->interactable = c.groupInteractable;
        // The press is held for three frames. When the two points differ, the move to the release
        // point falls in the same frame as the release.
        ui_test::Tap(engine, c.press, 3, c.release);
        EXPECT_EQ(clicks, c.clicks);
    }
}

TEST_F(UIEventsTest, AButtonShowsItsPressedLookWhileHeldAndItsDisabledLookWhenOff) {
    engine::Button* button = AddButton(root, "Button", {{100, 100}, {300, 200}});
    engine::UIImage* image = button->GetComponent<engine::UIImage>();
    engine::ScriptedInput script(engine::ScriptClock::Frames);
    script.Begin(0, {150, 150}).End(4);
    engine.Get<engine::Input>().Play(script);
    // After two frames the press from frame 0 is still held. The four frames run further down make
    // six in all, which is past the release at frame 4.
    engine.RunFrames(2);
    EXPECT_TRUE(button->IsPressed());
    EXPECT_EQ(image->tint(), button->pressedColor);
    engine.RunFrames(4);
    EXPECT_EQ(image->tint(), button->normalColor);
    button->interactable = false;
    // The new flag gets a frame to take effect before the tint is read.
    engine.Tick();
    EXPECT_EQ(image->tint(), button->disabledColor);
}

TEST_F(UIEventsTest, AToggleFlipsOnEachClickShowsItsCheckMarkAndReportsTheValue) {
    engine::UIImage* box = AddImage(root, "Toggle", {{100, 100}, {200, 200}});
    engine::GameObject* mark = AddImage(box->gameObject(), "Check", {{10, 10}, {90, 90}})->gameObject();
    // The toggle gets its graphic while the hierarchy is inactive, so the reference is already set
    // when it becomes active.
    root->SetActive(false);
    auto* toggle = box->gameObject()->AddComponent<engine::Toggle>();
    toggle->graphic = mark;
    root->SetActive(true);
    std::vector<bool> values;
    toggle->onValueChanged.Add([&](bool on) { values.push_back(on); });
    EXPECT_TRUE(mark->activeSelf());
    ui_test::Tap(engine, {150, 150});  // on the check mark, a child of the toggle
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(mark->activeSelf());
    // The check mark is hidden by now, so this tap lands on the box itself.
    ui_test::Tap(engine, {110, 110});
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(mark->activeSelf());
    toggle->SetIsOnWithoutNotify(false);
    // Two entries for three changes: the silent one adds nothing, and the taps reported off, then
    // on.
    EXPECT_EQ(values, (std::vector<bool>{false, true}));
}

// Records what the event system tells it.
class Recorder final : public engine::Component,
                       public engine::IPointerDownHandler,
                       public engine::IPointerUpHandler,
                       public engine::IPointerClickHandler,
                       public engine::IDragHandler {
public:
    // Calls are kept in the order they arrive, so a test can check the sequence as well as the
    // counts.
    std::vector<std::string> events;
    void OnPointerDown(const engine::PointerEventData&) override { events.push_back("down"); }
    void OnPointerUp(const engine::PointerEventData&) override { events.push_back("up"); }
    void OnPointerClick(const engine::PointerEventData&) override { events.push_back("click"); }
    void OnBeginDrag(const engine::PointerEventData&) override { events.push_back("begin"); }
    void OnDrag(const engine::PointerEventData& e) override { events.push_back("drag"); }
    void OnEndDrag(const engine::PointerEventData&) override { events.push_back("end"); }
};

TEST_F(UIEventsTest, APressThatMovesPastTheThresholdDragsAndThenIsNoClick) {
    auto* recorder = AddImage(root, "Slider", {{0, 0}, {1080, 400}})->gameObject()->AddComponent<Recorder>();
    engine::ScriptedInput script(engine::ScriptClock::Frames);
    // The pointer is 5 pixels from the press at frame 1 and 300 pixels away at frame 4, then lifts
    // at frame 5. Seven frames cover the whole gesture.
    script.Begin(0, {100, 100}).Move(1, {105, 100}).Move(4, {400, 100}).End(5);
    engine.Get<engine::Input>().Play(script);
    engine.RunFrames(7);
    // The least a drag can give is down, begin, one drag, up and end. The number of drag calls is
    // left open, so the checks look at the ends of the list and at counts.
    ASSERT_GE(recorder->events.size(), 5u);
    EXPECT_EQ(recorder->events.front(), "down");
    EXPECT_EQ(recorder->events[1], "begin");
    EXPECT_EQ(recorder->events.back(), "end");
    EXPECT_EQ(std::count(recorder->events.begin(), recorder->events.end(), "click"), 0);
    EXPECT_EQ(std::count(recorder->events.begin(), recorder->events.end(), "up"), 1);

    // Emptied so that the tap's events can be compared as an exact list.
    recorder->events.clear();
    ui_test::Tap(engine, {100, 100});  // a tap: no drag
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"down", "up", "click"}));
}

TEST_F(UIEventsTest, AMaskHidesTheClippedPartOfItsChildrenFromTheRayCast) {
    engine::UIImage* viewport = AddImage(root, "Viewport", {{0, 0}, {200, 200}});
    viewport->gameObject()->AddComponent<engine::Mask>();
    engine::UIImage* content = AddImage(viewport->gameObject(), "Content", {{0, 0}, {600, 200}});
    std::vector<engine::UIRaycastHit> hits;
    engine.Get<engine::UISystem>().Raycast({100, 100}, hits);
    // The point is inside both images. The child is in front of its parent, and the viewport that
    // carries the mask is itself hit.
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].graphic, content);
    // x = 400 is within the content's 600 but beyond the viewport's 200. The vector still holds
    // two hits from before, so the ray cast has to replace its contents for it to end up empty.
    engine.Get<engine::UISystem>().Raycast({400, 100}, hits);
    EXPECT_TRUE(hits.empty());
}

}  // namespace
