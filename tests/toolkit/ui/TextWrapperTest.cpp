// TextWrapper: one string into every label of both kinds found below it at creation.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/Label.h"
#include "engine/ui/RichLabel.h"
#include "toolkit/ui/TextWrapper.h"

namespace {

TEST(TextWrapperTest, WritesEveryLabelFoundAtCreationAndKeepsItsOwnString) {
    engine::Engine engine;
    engine::GameObject* root = engine.CreateGameObject("Text");
    // Activating the root later delays the wrapper's creation, so the labels present at the search
    // are decided by the lines in between.
    root->SetActive(false);
    auto* plain = engine.CreateGameObject("Plain", root->transform())->AddComponent<engine::Label>();
    auto* rich = engine.CreateGameObject("Rich", root->transform())->AddComponent<engine::RichLabel>();
    engine::GameObject* hidden = engine.CreateGameObject("Hidden", root->transform());
    auto* hiddenLabel = hidden->AddComponent<engine::Label>();
    hidden->SetActive(false);
    auto* wrapper = root->AddComponent<TextWrapper>();
    root->SetActive(true);  // creation: the search

    auto* late = engine.CreateGameObject("Late", root->transform())->AddComponent<engine::Label>();
    // The markup goes unchanged into the plain label as well as the rich one; the wrapper does not
    // strip tags for either kind.
    wrapper->SetText("Score <b>12</b>");
    EXPECT_EQ(plain->text(), "Score <b>12</b>");
    EXPECT_EQ(rich->text(), "Score <b>12</b>");
    EXPECT_EQ(late->text(), "");         // added after the search
    EXPECT_EQ(hiddenLabel->text(), "");  // inactive at the search
    // The wrapper returns the string it was last given and does not read it back from a label, so
    // editing a label directly leaves text() as it was.
    plain->SetText("changed by hand");
    EXPECT_EQ(wrapper->text(), "Score <b>12</b>");
}

TEST(TextWrapperTest, WithoutAutoFindOnlyTheAuthoredLabelsAreWritten) {
    engine::Engine engine;
    engine::GameObject* root = engine.CreateGameObject("Text");
    root->SetActive(false);
    auto* listed = engine.CreateGameObject("Listed", root->transform())->AddComponent<engine::Label>();
    auto* other = engine.CreateGameObject("Other", root->transform())->AddComponent<engine::Label>();
    auto* wrapper = root->AddComponent<TextWrapper>();
    // Both fields must be set before the root is activated, because the search is decided at
    // creation. The second label sits under the same root and would be found by that search, so
    // its empty text proves that none took place.
    wrapper->autoFind = false;
    wrapper->uiTexts = {engine::Ref<engine::Label>(listed)};
    root->SetActive(true);
    wrapper->SetText("7");
    EXPECT_EQ(listed->text(), "7");
    EXPECT_EQ(other->text(), "");
}

}  // namespace
