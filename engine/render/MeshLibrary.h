#pragma once
// Meshes that data can name: builders registered by name make a mesh from optional
// parameters. A mesh field in a template reads either a name ("Cube") or an object with
// the builder's name and its parameters ({"builder": "Grid", "cells": 50, "size": 50}).
// The builders are code, registered once for the program; the meshes they make belong to
// one engine (a subsystem: engine.Get<MeshLibrary>()). Each distinct request is built once
// per engine and shared by everyone there who names it (instances of a template share one
// mesh and one GPU copy): copy a library mesh before editing it.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/reflect/TypeInfo.h"

namespace engine {

class Mesh;

class MeshLibrary final : public Subsystem {
public:
    // `params` is the request object (null when the data gave only a name). A builder
    // returns nullptr for parameters it cannot use, after logging why.
    using Builder = std::function<std::shared_ptr<Mesh>(const Json& params)>;

    static void Register(const std::string& name, Builder builder);
    static bool IsRegistered(const std::string& name);
    static std::vector<std::string> Names();

    using Subsystem::Subsystem;

    // The shared mesh for a request (a name, or an object with "builder"), or nullptr with
    // the reason in `error`.
    std::shared_ptr<Mesh> Get(const Json& request, std::string& error);
    std::shared_ptr<Mesh> Get(const std::string& name);
    // The request a mesh of this library was made from (null for meshes made elsewhere).
    Json RequestOf(const Mesh* mesh) const;
    // Every mesh built so far, by its request's canonical text.
    const std::map<std::string, std::shared_ptr<Mesh>>& Built() const { return built_; }

private:
    std::map<std::string, std::shared_ptr<Mesh>> built_;  // canonical request text → mesh
};

// Read through the engine of the assets being read; written as the request it was made
// from when the written tree's engine built it.
template <>
struct ValueTraits<std::shared_ptr<Mesh>> {
    static bool Read(std::shared_ptr<Mesh>& v, const Json& j, ReadContext& ctx);
    static void Write(const std::shared_ptr<Mesh>& v, Json& out, WriteContext& ctx);
    static void Copy(const std::shared_ptr<Mesh>& from, std::shared_ptr<Mesh>& to, CopyContext&) {
        to = from;
    }
};

}  // namespace engine
