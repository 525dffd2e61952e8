/*
 * Takes one text field through two edits using fed taps, keys and text, with a tick to deliver
 * them. It follows the field's text together with what depends on it: the visible label, the hint,
 * the text input state and the end-of-edit callback.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/UITestSupport.h"

namespace {

TEST(InputField, ATapFocusesItTypingEditsItAndReturnOrATapElsewhereEndsTheEdit) {
    engine::Engine engine;
    engine::GameObject* root = ui_test::MakeCanvas(engine)->gameObject();
    engine::GameObject* go = ui_test::AddImage(root, "Password", {{100, 100}, {700, 200}})->gameObject();
    auto* shown = ui_test::AddElement(go, "Text", {{0, 0}, {600, 100}})->AddComponent<engine::Label>();
    engine::GameObject* placeholder = ui_test::AddElement(go, "Hint", {{0, 0}, {600, 100}});
    // Off while the field is added and wired, so that it first becomes active with its label, hint
    // and limit in place.
    go->SetActive(false);
    auto* field = go->AddComponent<engine::InputField>();
    field->textComponent = shown;
    field->placeholder = placeholder;
    field->characterLimit = 6;
    go->SetActive(true);
    std::vector<std::string> ended;
    field->onEndEdit.Add([&](const std::string& t) { ended.push_back(t); });
    engine::Input& input = engine.Get<engine::Input>();
    engine.Tick();
    EXPECT_TRUE(placeholder->activeSelf());

    input.FeedText("lost");  // not focused: typing goes nowhere
    engine.Tick();
    EXPECT_EQ(field->text(), "");
    ui_test::Tap(engine, {150, 150});
    EXPECT_TRUE(field->isFocused());
    EXPECT_TRUE(input.textInputActive());
    // Six code points reach the second ö, which is 8 bytes in UTF-8; a limit of 6 bytes would stop
    // after the w.
    input.FeedText("pässwörd");  // limited to 6 code points, not bytes
    engine.Tick();
    EXPECT_EQ(field->text(), "pässwö");
    EXPECT_EQ(shown->text(), "pässwö");
    EXPECT_FALSE(placeholder->activeSelf());
    input.Feed(engine::InputEvent::Key(true, engine::KeyCode::Backspace));
    engine.Tick();
    EXPECT_EQ(field->text(), "pässw");  // the whole ö goes
    input.Feed(engine::InputEvent::Key(true, engine::KeyCode::Return));
    engine.Tick();
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(input.textInputActive());
    EXPECT_EQ(ended, (std::vector<std::string>{"pässw"}));

    ui_test::Tap(engine, {150, 150});
    // Outside the field's rectangle, which ends at (700, 200). This edit changed nothing, yet its
    // end is still reported.
    ui_test::Tap(engine, {900, 900});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended.size(), 2u);
}

}  // namespace
