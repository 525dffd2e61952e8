/*
 * Follows a pooled visual effect from JSON template to playing copy and back to its pool. The
 * fixture wakes a pools manager and loads the template under the prototype root, and each test
 * calls PlayInstance on that template and inspects the copy it returns. A pooled copy carries its
 * sound player as a child and reuses it on later plays, while a plain copy borrows a shared voice
 * when the scene has voices. DelayedDestroy ends the copy's turn. Time is counted in frames, 30 of
 * them making the template's 0.5 s lifetime.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/reflect/Assets.h"
#include "engine/render/Camera.h"
#include "toolkit/feedback/DelayedDestroy.h"
#include "toolkit/feedback/FX.h"
#include "toolkit/feedback/FXCamAnimator.h"
#include "toolkit/feedback/SFXVoices.h"
#include "toolkit/foundation/PoolsManager.h"

namespace {

using engine::GameObject;
using engine::Transform;
using Tessel::DelayedDestroy;
using Tessel::FX;
using Tessel::SFXInstance;
using Tessel::Pooling::PoolsManager;

// An effect template as the game authors them: pooled, with an animator, two particle
// systems, a sound, a camera shake and a lifetime.
const char* kEffect = R"({"name": "Splash", "components": [
    {"type": "PooledObject"},
    {"type": "FX", "animator": ".", "particles": "Drops", "particlesArray": ["Foam"],
     "soundFx": {"clip": "audio/clips/coin.json", "group": "audio/mixer.json:SFX"}, "cameraTrigger": "Shake"},
    {"type": "Animator", "controller": "animators/effect.json"},
    {"type": "DelayedDestroy", "delay": 0.5}],
  "children": [
    {"name": "Drops", "components": [{"type": "ParticleSystem", "playOnAwake": false, "emissionRate": 0,
                                      "bursts": [{"time": 0, "count": 12}]}]},
    {"name": "Foam", "components": [{"type": "ParticleSystem", "playOnAwake": false, "emissionRate": 30}]}]})";

class FXTest : public ::testing::Test {
protected:
    // Members are initialised in declaration order and both helpers below use the engine, so it
    // has to stay first.
    engine::Engine engine;
    PoolsManager* pools = MakePools();
    FX* effect = LoadEffect();

    // The object stays inactive while it is wired, so the manager wakes with its container already
    // set. The container is a child of the same object and goes away with it.
    PoolsManager* MakePools() {
        GameObject* go = engine.CreateGameObject("Pools");
        go->SetActive(false);
        GameObject* container = engine.CreateGameObject("Container", go->transform());
        auto* manager = go->AddComponent<PoolsManager>();
        manager->poolsContainer = container->transform();
        go->SetActive(true);
        return manager;
    }
    // Load errors become test failures that carry their messages. The ASSERT macros return from a
    // void function and cannot be used here, so a null result is left for the ASSERT_NE that opens
    // each test.
    FX* LoadEffect() {
        std::vector<std::string> errors;
        GameObject* root = engine.GetAssets().BuildTree(engine::Json::parse(kEffect), "splash.json",
                                                        engine.PrototypeRoot(), errors);
        for (const auto& e : errors) ADD_FAILURE() << e;
        return root ? root->GetComponent<FX>() : nullptr;
    }
    // Makes a root object with a world pose; `yaw` is in degrees about the y axis.
    Transform* Place(const char* name, glm::vec3 at, float yaw) {
        Transform* t = engine.CreateGameObject(name)->transform();
        t->SetPositionAndRotation(at, glm::quat(glm::radians(glm::vec3(0, yaw, 0))));
        return t;
    }
    // Both conditions are needed: an effect that was merely switched off would still sit under its
    // spawner, and one that was merely moved would still be active.
    bool InPool(const FX* instance) const {
        return !instance->gameObject()->activeSelf() &&
               instance->transform()->parent() == pools->poolsContainer.Get();
    }
};

// References in the template are resolved while it is read: "." is the object itself, a bare name
// is a child, and the text after the colon picks a group inside the mixer file.
TEST_F(FXTest, TheTemplateReadsFromData) {
    ASSERT_NE(effect, nullptr);
    ASSERT_NE(effect->soundFx.clip, nullptr);
    EXPECT_EQ(effect->soundFx.clip->name, "coin");
    ASSERT_NE(effect->soundFx.group, nullptr);
    EXPECT_EQ(effect->soundFx.group->name, "SFX");
    EXPECT_EQ(effect->particles->gameObject()->name, "Drops");
    ASSERT_EQ(effect->particlesArray.size(), 1u);
    EXPECT_EQ(effect->animator->gameObject(), effect->gameObject());
}

// Parent and pose are chosen separately. The parent is the other parent if given, then the
// spawner, then the default place; the pose comes from the spawner, then the default place. In the
// "both" case the copy hangs under Other at (-5, 0, 0) yet stands at the spawner's (1, 0, 2),
// turned by 90 degrees.
TEST_F(FXTest, InstancesArePlacedByTheirSpawnerAndParent) {
    ASSERT_NE(effect, nullptr);
    Transform* spawner = Place("Spawner", {1, 0, 2}, 90);
    Transform* other = Place("Other", {-5, 0, 0}, 0);
    Transform* fallback = Place("Default", {0, 0, 7}, 45);
    const struct {
        const char* what;
        Transform *spawnerObj, *otherParent, *defaultPlace;
        Transform* parent;
        Transform* alignedWith;
    } cases[] = {
        {"spawner only", spawner, nullptr, nullptr, spawner, spawner},
        {"both", spawner, other, nullptr, other, spawner},
        {"neither, with a default", nullptr, nullptr, fallback, fallback, fallback},
        {"neither", nullptr, nullptr, nullptr, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        // Set on the template, since that is the object PlayInstance is called on. It is rewritten
        // for each case, so a default from one case cannot leak into the next.
        effect->defaultSpawningCont = c.defaultPlace;
        FX* instance = effect->PlayInstance(c.spawnerObj, c.otherParent);
        ASSERT_NE(instance, nullptr) << c.what;
        EXPECT_NE(instance, effect);
        EXPECT_TRUE(instance->gameObject()->activeInHierarchy()) << c.what;
        EXPECT_EQ(instance->transform()->parent(), c.parent) << c.what;
        glm::vec3 at = c.alignedWith ? c.alignedWith->position() : glm::vec3(0.0f);
        glm::quat turn = c.alignedWith ? c.alignedWith->rotation() : glm::quat(1, 0, 0, 0);
        EXPECT_LT(glm::length(instance->transform()->position() - at), 1e-4f) << c.what;
        // A quaternion and its negative are the same rotation, hence the absolute value. The limit
        // of 0.9999 allows about 1.6 degrees of difference.
        EXPECT_GT(std::abs(glm::dot(instance->transform()->rotation(), turn)), 0.9999f) << c.what;
    }
    // No template: nothing happens.
    const size_t roots = engine.Roots().size();
    FX::TryPlayInstance(nullptr, spawner, other);
    EXPECT_EQ(engine.Roots().size(), roots);
    // The one child is the copy from the first case; the copy from "both" went to the other
    // parent.
    EXPECT_EQ(spawner->childCount(), 1);
}

TEST_F(FXTest, PlayingStartsTheAnimatorParticlesSoundAndCamera) {
    ASSERT_NE(effect, nullptr);
    // The camera rig has to exist before the effect plays, because the "Shake" trigger is expected
    // on its animator as soon as PlayInstance returns.
    GameObject* cameraObject = engine.CreateGameObject("Main Camera");
    cameraObject->AddComponent<engine::Camera>();
    auto* cameraAnimator = cameraObject->AddComponent<engine::Animator>();
    cameraAnimator->controller = engine.GetAssets().Load<engine::AnimatorController>("animators/camera.json");
    cameraObject->AddComponent<Tessel::FXCamAnimator>()->animator = cameraAnimator;

    Transform* spawner = Place("Spawner", {0, 0, 0}, 0);
    FX* instance = effect->PlayInstance(spawner, nullptr);
    EXPECT_TRUE(instance->animator->IsTriggerSet("Play"));
    EXPECT_TRUE(instance->particles->isEmitting());
    EXPECT_TRUE(instance->particlesArray[0]->isEmitting());
    ASSERT_NE(instance->SfxInstance(), nullptr);
    EXPECT_EQ(instance->SfxInstance()->transform()->parent(), instance->transform());
    EXPECT_EQ(instance->SfxInstance()->gameObject()->name, "SFX_coin");
    EXPECT_TRUE(instance->SfxInstance()->audioSource->isPlaying());  // the pool grew by it: still heard
    EXPECT_TRUE(cameraAnimator->IsTriggerSet("Shake"));
    // Triggers are only set by the play. It takes a frame for the animators to act on them and
    // change state, and for the burst to be emitted.
    engine.Tick();
    EXPECT_TRUE(instance->animator->IsInState("Play"));
    EXPECT_TRUE(cameraAnimator->IsInState("Shake"));
    // Drops has an emission rate of 0, so its particles can come only from the burst of 12 at time
    // 0.
    EXPECT_EQ(instance->particles->particleCount(), 12);
    instance->StopParticles();
    EXPECT_FALSE(instance->particles->isEmitting());
    EXPECT_FALSE(instance->particlesArray[0]->isEmitting());

    // Without a camera the rest still plays.
    engine.DestroyImmediate(cameraObject);
    // DestroyImmediate has already removed the camera, so this play finds no camera animator to
    // trigger.
    FX* second = effect->PlayInstance(spawner, nullptr);
    EXPECT_TRUE(second->particles->isEmitting());
}

TEST_F(FXTest, APreloadedInstanceHasItsSoundPlayerBeforeItsFirstPlay) {
    ASSERT_NE(effect, nullptr);
    // From here on `pools` points to a destroyed manager, so InPool must not be used in this test.
    engine.DestroyImmediate(pools->gameObject());  // the scene's one manager is to preload
    GameObject* go = engine.CreateGameObject("Preloading");
    go->SetActive(false);
    auto* preloading = go->AddComponent<PoolsManager>();
    preloading->poolsContainer = engine.CreateGameObject("Container", go->transform())->transform();
    // The list has to be filled before the object is activated, since preloading happens when the
    // manager wakes.
    preloading->preloadPrefabs = {{effect->GetComponent<Tessel::Pooling::PooledObject>(), 1}};
    go->SetActive(true);
    ASSERT_EQ(PoolsManager::Instance(), preloading);
    const auto& free = preloading->Pools().begin()->second.freeObjects;
    ASSERT_EQ(free.size(), 1u);
    // Taken before the play below, which moves this only free object out of the list that `free`
    // refers to.
    FX* waiting = free.front()->GetComponent<FX>();
    SFXInstance* player = waiting->SfxInstance();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->transform()->parent(), waiting->transform());
    EXPECT_EQ(player->gameObject()->name, "SFX_coin");
    EXPECT_FALSE(player->audioSource->isPlaying());

    FX* played = effect->PlayInstance(Place("Spawner", {0, 0, 0}, 0), nullptr);
    // With one free object the play must hand out the preloaded one, so the player checked above
    // is also the one that has to sound.
    EXPECT_EQ(played, waiting);
    EXPECT_EQ(played->SfxInstance(), player);
    EXPECT_TRUE(player->audioSource->isPlaying());
}

TEST_F(FXTest, WithVoicesAPooledEffectKeepsItsPlayerAndAPlainCopyPlaysOnAVoice) {
    ASSERT_NE(effect, nullptr);
    GameObject* voicesObject = engine.CreateGameObject("Voices");
    auto* voices = voicesObject->AddComponent<Tessel::SFXVoices>();
    ASSERT_EQ(Tessel::SFXVoices::Instance(), voices);
    Transform* spawner = Place("Spawner", {0, 0, 0}, 0);

    FX* pooled = effect->PlayInstance(spawner, nullptr);
    ASSERT_NE(pooled->SfxInstance(), nullptr);
    EXPECT_EQ(pooled->SfxInstance()->transform()->parent(), pooled->transform());
    // The pooled effect sounds through its own child, so no voice is taken from the shared set.
    EXPECT_EQ(voices->BusyCount(), 0);

    // The same effect without its PooledObject is copied plainly, once per play.
    engine.DestroyImmediate(effect->GetComponent<Tessel::Pooling::PooledObject>());
    // With no PooledObject on the template this is an ordinary copy. Its sound player belongs to
    // the voices object, so it is not a child of the copy.
    FX* copy = effect->PlayInstance(spawner, nullptr);
    ASSERT_NE(copy->SfxInstance(), nullptr);
    EXPECT_EQ(copy->SfxInstance()->transform()->parent(), voicesObject->transform());
    EXPECT_EQ(copy->SfxInstance()->gameObject()->name, "SFX_coin");
    EXPECT_TRUE(copy->SfxInstance()->audioSource->isPlaying());
    EXPECT_EQ(voices->BusyCount(), 1);
}

TEST_F(FXTest, DelayedDestroyGivesInstancesBackInGameOrUnscaledTime) {
    ASSERT_NE(effect, nullptr);
    auto* lifetime = effect->GetComponent<DelayedDestroy>();
    Transform* spawner = Place("Spawner", {0, 0, 0}, 0);

    FX* instance = effect->PlayInstance(spawner, nullptr);
    // A Ref turns false when its target is destroyed, so it can show that the player survived the
    // release; a raw pointer could not.
    engine::Ref<Tessel::SFXInstance> sound(instance->SfxInstance());
    // 29 frames are about 0.483 s, just short of the delay; the next tick completes 0.5 s.
    engine.RunFrames(29);
    EXPECT_FALSE(InPool(instance));
    engine.Tick();  // 0.5 s
    EXPECT_TRUE(InPool(instance));
    // The effect keeps its sound's player, silenced by the release.
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->transform()->parent(), instance->transform());
    EXPECT_FALSE(sound->audioSource->isPlaying());
    // Release also clears live particles, so none are left over when the object is used again.
    EXPECT_EQ(instance->particles->particleCount(), 0);

    // Taken out again, the same object counts down afresh and plays through the same player;
    // game time stands still at scale 0.
    FX* again = effect->PlayInstance(spawner, nullptr);
    EXPECT_EQ(again, instance);
    EXPECT_EQ(again->SfxInstance(), sound.Get());
    EXPECT_TRUE(sound->audioSource->isPlaying());
    EXPECT_EQ(sound->transform()->parent()->childCount(), 3);  // Drops, Foam and the one player
    EXPECT_FLOAT_EQ(again->GetComponent<DelayedDestroy>()->remainingDelay, 0.5f);
    engine.SetTimeScale(0);
    // 60 frames would be a full second at normal speed, twice the delay, so a countdown in real
    // time would show here.
    engine.RunFrames(60);
    EXPECT_FALSE(InPool(again));
    engine.SetTimeScale(1);
    engine.RunFrames(30);
    EXPECT_TRUE(InPool(again));

    // Unscaled: runs on while the time scale is 0.
    lifetime->unscaledTime = true;
    engine.SetTimeScale(0);
    FX* unscaled = effect->PlayInstance(spawner, nullptr);
    // The pool hands back a copy made before the template's flag was changed, so the flag has to
    // be set on the copy as well.
    unscaled->GetComponent<DelayedDestroy>()->unscaledTime = true;
    engine.RunFrames(30);
    EXPECT_TRUE(InPool(unscaled));

    // A delay of 0 gives an object back in its first frame (a plain one is destroyed).
    engine.SetTimeScale(1);
    GameObject* fresh = engine.CreateGameObject("Fresh");
    engine::Ref<GameObject> plain(fresh);
    fresh->AddComponent<DelayedDestroy>()->delay = 0;
    engine.Tick();
    EXPECT_FALSE(plain);
}

}  // namespace
