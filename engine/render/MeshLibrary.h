#pragma once
// Meshes that data can name: builders registered by name make a mesh from optional
// parameters. A mesh field in a template reads either a name ("Cube") or an object with
// the builder's name and its parameters ({"builder": "Grid", "cells": 50, "size": 50}).
// Each distinct request is built once and shared by everyone who names it (instances of a
// template share one mesh and one GPU copy): copy a library mesh before editing it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/reflect/TypeInfo.h"

namespace engine {

class Mesh;

class MeshLibrary {
public:
    // `params` is the request object (null when the data gave only a name). A builder
    // returns nullptr for parameters it cannot use, after logging why.
    using Builder = std::function<std::shared_ptr<Mesh>(const Json& params)>;

    static void Register(const std::string& name, Builder builder);
    static bool IsRegistered(const std::string& name);
    static std::vector<std::string> Names();

    // The shared mesh for a request (a name, or an object with "builder"), or nullptr with
    // the reason in `error`.
    static std::shared_ptr<Mesh> Get(const Json& request, std::string& error);
    static std::shared_ptr<Mesh> Get(const std::string& name);
    // The request a library mesh was made from (null for meshes made elsewhere).
    static Json RequestOf(const Mesh* mesh);
};

template <>
struct ValueTraits<std::shared_ptr<Mesh>> {
    static bool Read(std::shared_ptr<Mesh>& v, const Json& j, ReadContext& ctx);
    static void Write(const std::shared_ptr<Mesh>& v, Json& out, WriteContext&) {
        out = MeshLibrary::RequestOf(v.get());
    }
    static void Copy(const std::shared_ptr<Mesh>& from, std::shared_ptr<Mesh>& to, CopyContext&) {
        to = from;
    }
};

}  // namespace engine
