#pragma once
// Data assets and templates read from the content folder, loaded once and shared.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <typeindex>

#include <nlohmann/json.hpp>

#include "engine/core/template.h"

namespace engine {

class FieldContext;

class AssetCache {
public:
    explicit AssetCache(std::filesystem::path contentDir) : contentDir_(std::move(contentDir)) {}

    // An asset of the given registered type from content/<path>; null with `error` set when the
    // file is missing, not JSON, of another type, or has a bad field.
    std::shared_ptr<void> Load(const std::string& path, std::type_index type, FieldContext& context,
                               std::string& error);
    template <class T>
    std::shared_ptr<T> Load(const std::string& path, FieldContext& context, std::string& error) {
        return std::static_pointer_cast<T>(Load(path, typeid(T), context, error));
    }
    // Asset and template paths are relative to the content folder and may not leave it, neither
    // as written nor through a symbolic link.
    bool LoadTemplate(const std::string& path, Template& out, std::string& error);
    // Reads a JSON document under the content folder with a clear error (file, line, column).
    bool ReadJson(const std::string& path, nlohmann::json& out, std::string& error) const;
    // The path an asset was loaded from ("" for assets made in code).
    std::string PathOf(const void* asset) const;
    const std::filesystem::path& contentDir() const { return contentDir_; }

private:
    bool InsideContent(const std::string& path, std::string& error) const;

    std::filesystem::path contentDir_;
    struct Entry {
        std::type_index type = typeid(void);
        std::shared_ptr<void> asset;
    };
    std::map<std::string, Entry> assets_;
    std::map<const void*, std::string> paths_;
    std::map<std::string, Template> templates_;
    std::map<std::string, bool> loading_;  // guards against an asset that refers to itself
};

}  // namespace engine
