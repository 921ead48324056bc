// Render components and the Material asset read from scene and asset files.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/content/content_loader.h"
#include "engine/register_engine.h"
#include "engine/core/registry.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/register_render.h"
#include "engine/runtime/world.h"

namespace engine {
namespace {

// Gives each test a content folder on disk with a material and the texture it refers to, and a
// world that loads from that folder.
class RenderContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Type names in the JSON can only be resolved once the types are registered.
        EnsureEngineTypesRegistered();
        // The process id keeps test processes running at the same time out of each other's
        // folders.
        dir = std::filesystem::temp_directory_path() /
              ("reelcraft-render-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "assets");
        // Each stream is a temporary, so the file is closed and complete at the end of its
        // statement, before anything loads it.
        std::ofstream(dir / "assets/horse.json") << R"({"type": "Material", "fields": {
            "name": "Horse", "color": "#FF8000", "mainTexture": "assets/hide.json",
            "mainTextureScale": [2, 2], "colors": {"_EmissionColor": [0, 0, 1]},
            "floats": {"_Glossiness": 0.3}}})";
        std::ofstream(dir / "assets/hide.json") << R"({"type": "Texture", "fields": {
            "name": "Hide", "pattern": "Checks", "color1": [1, 1, 1], "color2": [0.2, 0.1, 0],
            "cells": 6}})";
        WorldOptions options;
        options.contentDir = dir;
        world = std::make_unique<World>(std::move(options));
    }
    void TearDown() override {
        // The world goes first, so it never outlives the content folder it was given.
        world.reset();
        std::filesystem::remove_all(dir);
    }
    // Reads a scene from text and wakes its objects only if the read succeeded; a failed result
    // comes back as it is, for the test to look at its error. "scenes/t.json" is just the name
    // passed along with the text: no such file is written.
    SceneReadResult Read(const char* text) {
        SceneReadResult result = world->content().ReadDocument(Json::parse(text), "scenes/t.json");
        if (result.ok) world->WakeStaged(result.roots);
        return result;
    }
    std::filesystem::path dir;
    std::unique_ptr<World> world;
};

// Follows references two levels deep: the scene names horse.json, which names hide.json, both by
// paths relative to the content folder.
TEST_F(RenderContentTest, SceneRenderersReadTheirFieldsAndMaterials) {
    SceneReadResult result = Read(R"({"objects": [
        {"name": "Horse", "components": [
            {"type": "MeshRenderer", "fields": {"mesh": "Sphere", "materials": ["assets/horse.json"]}}]},
        {"name": "Line", "components": [
            {"type": "LineRenderer", "fields": {"positions": [[0, 0, 0], [1, 2, 3]], "endWidth": 0.01}}]},
        {"name": "Splash", "components": [
            {"type": "ParticleSystem", "fields": {"main": {"loop": false, "playOnAwake": false}}}]}]})");
    ASSERT_TRUE(result.ok) << result.error;
    auto* mesh = result.roots[0]->GetComponent<MeshRenderer>();
    EXPECT_EQ(mesh->mesh, PrimitiveMesh::Sphere);
    const auto material = mesh->sharedMaterial();
    ASSERT_NE(material, nullptr);
    // "#FF8000" is 255, 128, 0, which gives 1, 128/255 and 0; with no alpha digits, alpha is 1.
    EXPECT_EQ(material->color, Color(1, 128 / 255.0f, 0, 1));
    EXPECT_EQ(material->GetColor("_EmissionColor"), Color::Blue());
    EXPECT_EQ(material->GetFloat("_Glossiness"), 0.3f);
    ASSERT_NE(material->mainTexture, nullptr);
    EXPECT_EQ(material->mainTexture->name, "Hide");
    EXPECT_EQ(material->mainTexture->pattern, TexturePattern::Checks);
    EXPECT_EQ(material->mainTexture->cells, 6);
    // A colour given as three numbers also gets alpha 1.
    EXPECT_EQ(material->mainTexture->color2, Color(0.2f, 0.1f, 0, 1));
    EXPECT_EQ(material->mainTextureScale, Vector2(2, 2));
    // Looking up the base type by name finds the derived MeshRenderer.
    EXPECT_NE(result.roots[0]->GetComponent("Renderer"), nullptr);

    auto* line = result.roots[1]->GetComponent<LineRenderer>();
    EXPECT_EQ(line->positionCount(), 2);
    EXPECT_EQ(line->GetPosition(1), Vector3(1, 2, 3));
    EXPECT_EQ(line->endWidth, 0.01f);

    auto* splash = result.roots[2]->GetComponent<ParticleSystem>();
    EXPECT_FALSE(splash->main.loop);
    // The fields are in place before Read wakes the objects. Otherwise OnEnable would see the
    // default playOnAwake, which is true, and start the system.
    EXPECT_FALSE(splash->isPlaying()) << "playOnAwake was off";
}

// A bad value inside an asset fails the whole scene read, and the error leads to it: the asset's
// path, then the field, then the key within that field.
TEST_F(RenderContentTest, BadMaterialColourNamesTheProperty) {
    std::ofstream(dir / "assets/bad.json")
        << R"({"type": "Material", "fields": {"colors": {"_EmissionColor": "blue"}}})";
    SceneReadResult result = Read(R"({"objects": [{"id": "m", "components": [
        {"type": "MeshRenderer", "fields": {"materials": ["assets/bad.json"]}}]}]})");
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("assets/bad.json: field colors: _EmissionColor: expected a colour"),
              std::string::npos)
        << result.error;
}

}  // namespace
}  // namespace engine
