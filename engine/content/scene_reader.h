#pragma once
// Reads scene and template documents (content/scenes/*.json, content/templates/*.json) into
// staged objects. Any error gives one line naming the file, the object and the field, and leaves
// nothing behind. See docs/scene-format.md.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class Object;
class ObjectHost;
class AssetCache;
struct BuildList;

struct SceneReadResult {
    bool ok = false;
    std::string error;           // "<file>: object '<id or name>': field '<field>': <what>"
    std::vector<Object*> roots;  // staged objects, in document order
};

// What a read builds into (the core's object host) and the content it draws on.
struct SceneReadTarget {
    ObjectHost& host;
    AssetCache& assets;
    const BuildList& buildList;  // layer names
};

// `file` names the document in error lines (a path relative to the content folder).
SceneReadResult ReadSceneDocument(const SceneReadTarget& target, const nlohmann::json& document,
                                  const std::string& file, Object* parent = nullptr);
// Reads bytes as JSON with a clear error (line and column) for the fuzz target and the loader.
bool ParseJsonText(const std::string& text, const std::string& file, nlohmann::json& out,
                   std::string& error);

}  // namespace engine
