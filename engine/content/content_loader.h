#pragma once
// What the world asks of the content layer: the build list, the asset cache, and scene and
// template documents read into staged objects (through the core's object host).
#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/content/scene_reader.h"

namespace engine {

class AssetCache;
class ObjectHost;
struct BuildList;

class ContentLoader {
public:
    virtual ~ContentLoader() = default;

    virtual AssetCache& assets() = 0;
    virtual const BuildList& buildList() const = 0;
    virtual void SetBuildList(BuildList list) = 0;

    // A scene file (under the content folder, or anywhere) read into staged objects; errors
    // name the file relative to the content folder when it lies inside.
    virtual SceneReadResult ReadSceneFile(const std::filesystem::path& file) = 0;
    // A parsed scene or template document read into staged objects below `parent`.
    virtual SceneReadResult ReadDocument(const nlohmann::json& document, const std::string& file,
                                         Object* parent = nullptr) = 0;
};

// Content read from `contentDir` (its build.json, scenes, templates and assets).
std::unique_ptr<ContentLoader> MakeContentLoader(ObjectHost& host,
                                                 std::filesystem::path contentDir);

}  // namespace engine
