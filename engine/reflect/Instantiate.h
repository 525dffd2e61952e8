#pragma once
// Copies an object tree field by field (the stored fields of every component), with
// references into the copied tree remapped to the copy. Reached through Engine::Instantiate.
namespace engine {
class Engine;
class GameObject;
class Transform;
GameObject* InstantiateTree(Engine& engine, const GameObject& original, Transform* parent);
}  // namespace engine
