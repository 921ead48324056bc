/*
 * Reads assets and templates from JSON and keeps each successful result by path, so later requests
 * share it. A request tries the cache first, then checks the path, parses the file and, for an
 * asset, checks the document and fills an object from its fields. Failures are reported through
 * the error string and are not cached, so a later request reads the file again.
 */
#include "engine/content/asset_cache.h"

#include <fstream>
#include <sstream>

#include "engine/content/scene_reader.h"
#include "engine/core/registry.h"

namespace engine {
namespace {
bool SafeRelative(const std::string& path) {
    // Content paths stay inside the content folder.
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos) return false;
    std::filesystem::path p(path);
    // Compares whole path parts, so "a/../b" is refused while a file named "a..b" passes.
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}
}  // namespace

bool AssetCache::InsideContent(const std::string& path, std::string& error) const {
    if (!SafeRelative(path)) {
        error = path + ": not a path inside the content folder";
        return false;
    }
    // Links are followed before the check, so one cannot lead a content file out of the folder.
    std::error_code ec;
    const std::filesystem::path root = std::filesystem::weakly_canonical(contentDir_, ec);
    // weakly_canonical accepts a path whose last parts do not exist, so a missing file gets past
    // this point and is reported by ReadJson as not found.
    const std::filesystem::path file =
        ec ? std::filesystem::path() : std::filesystem::weakly_canonical(contentDir_ / path, ec);
    // For a root of /c, the file /c/a.json gives "a.json", while /d/x gives "../d/x", whose first
    // part shows that it lies outside.
    const std::filesystem::path inside = file.lexically_relative(root);
    if (ec || inside.empty() || *inside.begin() == "..") {
        error = path + ": leads outside the content folder";
        return false;
    }
    return true;
}

bool AssetCache::ReadJson(const std::string& path, nlohmann::json& out, std::string& error) const {
    std::filesystem::path file(path);
    if (!file.is_absolute()) {
        if (!SafeRelative(path)) {
            error = path + ": not a path inside the content folder";
            return false;
        }
        file = contentDir_ / path;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = path + ": file not found";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return ParseJsonText(text.str(), path, out, error);
}

std::shared_ptr<void> AssetCache::Load(const std::string& path, std::type_index type,
                                       FieldContext& context, std::string& error) {
    auto found = assets_.find(path);
    if (found != assets_.end()) {
        // The typed Load casts the void pointer without a check of its own, so a cached asset must
        // match the requested type exactly.
        if (found->second.type != type) {
            error = path + ": asset is not of the expected type";
            return nullptr;
        }
        return found->second.asset;
    }
    // The lookup adds a false entry for a new path, which still reads as not loading.
    if (loading_[path]) {
        error = path + ": asset refers to itself";
        return nullptr;
    }
    const TypeInfo* info = TypeRegistry().Find(type);
    if (!info || !info->isAsset) {
        error = path + ": this field's type is not a data asset type";
        return nullptr;
    }
    nlohmann::json doc;
    if (!InsideContent(path, error) || !ReadJson(path, doc, error)) return nullptr;
    if (!doc.is_object() || !doc.contains("type") || !doc["type"].is_string()) {
        error = path + ": an asset needs \"type\" and \"fields\"";
        return nullptr;
    }
    if (doc["type"].get<std::string>() != info->name) {
        error =
            path + ": asset is a " + doc["type"].get<std::string>() + ", expected " + info->name;
        return nullptr;
    }
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (it.key() != "type" && it.key() != "fields") {
            error = path + ": unknown key \"" + it.key() + "\"";
            return nullptr;
        }
    }
    std::shared_ptr<void> asset = info->createAsset();
    // Set only while fields are read, when a reference to another asset can lead back into Load.
    // It is erased on success and failure alike, otherwise a retry after a bad field would be
    // reported as a self-reference.
    loading_[path] = true;
    std::string fieldError;
    bool ok = true;
    if (doc.contains("fields")) {
        ok = detail::ReadRecord(*info, asset.get(), doc["fields"], context, fieldError);
    }
    loading_.erase(path);
    if (!ok) {
        error = path + ": field " + fieldError;
        return nullptr;
    }
    // Stored only once the fields have been read in full, so a half-filled asset is not shared.
    // The entry also keeps the object alive, which keeps its address valid as a key in paths_.
    assets_[path] = Entry{type, asset};
    paths_[asset.get()] = path;
    return asset;
}

bool AssetCache::LoadTemplate(const std::string& path, Template& out, std::string& error) {
    auto found = templates_.find(path);
    if (found != templates_.end()) {
        out = found->second;
        return true;
    }
    auto doc = std::make_shared<nlohmann::json>();
    // Only the path and the JSON syntax are checked here; the shape of the document is not.
    if (!InsideContent(path, error) || !ReadJson(path, *doc, error)) return false;
    Template t{path, doc};
    templates_[path] = t;
    out = t;
    return true;
}

std::string AssetCache::PathOf(const void* asset) const {
    auto it = paths_.find(asset);
    return it == paths_.end() ? std::string() : it->second;
}

}  // namespace engine
