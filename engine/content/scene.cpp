/*
 * Looks up scenes, aliases and physics layers by name, and builds the list that holds them from
 * defaults or a JSON file. The position in a list is the index handed out, so the order of scenes
 * and layers in the file matters. Read fills a local list first, so the caller's list changes only
 * when the whole file was valid.
 */
#include "engine/content/scene.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/content/scene_reader.h"
#include "engine/core/log.h"

namespace engine {

int BuildList::IndexOf(std::string_view scene) const {
    for (size_t i = 0; i < scenes.size(); ++i)
        if (scenes[i] == scene) return static_cast<int>(i);
    return -1;
}

std::string_view BuildList::Resolve(std::string_view name) const {
    // One lookup is enough: Read refuses an alias whose target is not a listed scene or whose own
    // name is one, so aliases from a file cannot chain. The result views either the list's own
    // string or the caller's name, and must not outlive it.
    for (const auto& [alias, scene] : aliases)
        if (alias == name) return scene;
    return name;
}

int BuildList::LayerByName(std::string_view layer) const {
    // Unused slots hold empty strings, so without this check an empty name would match the first
    // of them, slot 3 in the default layers.
    if (layer.empty()) return -1;
    for (size_t i = 0; i < layers.size(); ++i)
        if (layers[i] == layer) return static_cast<int>(i);
    return -1;
}

BuildList BuildList::Default() {
    BuildList list;
    list.layers[0] = "Default";
    list.layers[1] = "TransparentFX";
    list.layers[2] = "Ignore Raycast";
    list.layers[4] = "Water";
    list.layers[5] = "UI";
    return list;
}

bool BuildList::Read(const std::filesystem::path& file, BuildList& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        LogError(file.string() + ": cannot be read");
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json doc;
    std::string error;
    if (!ParseJsonText(text.str(), file.filename().string(), doc, error)) {
        LogError(error);
        return false;
    }
    const std::string name = file.filename().string();
    if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array()) {
        LogError(name + ": needs \"scenes\", an array of scene names in build order");
        return false;
    }
    BuildList list = Default();
    list.scenes.clear();
    // Scenes are read before aliases, which are checked against this list.
    for (const auto& s : doc["scenes"]) {
        if (!s.is_string()) {
            LogError(name + ": field 'scenes': every entry must be a scene name");
            return false;
        }
        list.scenes.push_back(s.get<std::string>());
    }
    if (doc.contains("aliases")) {
        const auto& aliases = doc["aliases"];
        if (!aliases.is_object()) {
            LogError(name + ": field 'aliases': an object of alias names and the scenes they load");
            return false;
        }
        for (const auto& [alias, scene] : aliases.items()) {
            if (!scene.is_string() || list.IndexOf(scene.get<std::string>()) < 0) {
                LogError(name + ": field 'aliases': alias '" + alias +
                         "' must name a scene of \"scenes\"");
                return false;
            }
            if (list.IndexOf(alias) >= 0) {
                LogError(name + ": field 'aliases': '" + alias +
                         "' is a scene of its own and cannot be an alias");
                return false;
            }
            list.aliases.emplace_back(alias, scene.get<std::string>());
        }
    }
    if (doc.contains("layers")) {
        const auto& layers = doc["layers"];
        if (!layers.is_array() || layers.size() > 32) {
            LogError(name + ": field 'layers': an array of at most 32 layer names");
            return false;
        }
        // A given array replaces the standard names rather than adding to them: ["Default",
        // "Ground"] leaves slots 2 to 31 empty, so "UI" is then unknown.
        list.layers = {};
        for (size_t i = 0; i < layers.size(); ++i) {
            if (!layers[i].is_string()) {
                LogError(name + ": field 'layers': every entry must be a string");
                return false;
            }
            list.layers[i] = layers[i].get<std::string>();
        }
    }
    out = std::move(list);
    return true;
}

}  // namespace engine
