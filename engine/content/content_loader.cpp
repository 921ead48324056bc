/*
 * Turns scene files into staged objects, keeping parsed JSON documents so that a repeated load can
 * skip the parse. A path becomes a label, the label finds or fills the document cache, and the
 * document goes to ReadSceneDocument with the object host, asset cache and build list held here.
 * The build list is read at construction and can be replaced later; a read uses the one set at
 * that time.
 */
#include "engine/content/content_loader.h"

#include <map>

#include <nlohmann/json.hpp>

#include "engine/content/asset_cache.h"
#include "engine/content/scene.h"

namespace engine {
namespace {

class ContentFolder final : public ContentLoader {
public:
    // assets_ is built from the member contentDir_, since the parameter has been moved from by
    // then, so contentDir_ must stay declared before assets_.
    ContentFolder(ObjectHost& host, std::filesystem::path contentDir)
        : host_(&host), contentDir_(std::move(contentDir)), assets_(contentDir_) {
        const auto buildFile = contentDir_ / "build.json";
        BuildList list = BuildList::Default();
        if (std::filesystem::exists(buildFile) && BuildList::Read(buildFile, list)) {
            buildList_ = std::move(list);
        } else {
            buildList_ = BuildList::Default();
        }
    }

    AssetCache& assets() override { return assets_; }
    const BuildList& buildList() const override { return buildList_; }
    void SetBuildList(BuildList list) override { buildList_ = std::move(list); }

    SceneReadResult ReadSceneFile(const std::filesystem::path& file) override {
        std::error_code ec;
        auto relative = std::filesystem::relative(file, contentDir_, ec);
        // With the folder "content", content/scenes/menu.json gets the label scenes/menu.json,
        // while other/menu.json comes out as ../other/menu.json and so keeps the path it was
        // given.
        const std::string label =
            (!ec && !relative.empty() && relative.native().rfind("..", 0) != 0) ? relative.string()
                                                                                : file.string();
        SceneReadResult result;
        const nlohmann::json* document = ParsedScene(label, result.error);
        if (!document) return result;
        return ReadDocument(*document, label, nullptr);
    }

    SceneReadResult ReadDocument(const nlohmann::json& document, const std::string& file,
                                 Object* parent) override {
        return ReadSceneDocument(SceneReadTarget{*host_, assets_, buildList_}, document, file,
                                 parent);
    }

private:
    // A scene's parsed document, kept for the run: a reload re-creates the objects from it.
    // A file written since (a different time or size) is read again.
    struct ParsedFile {
        std::filesystem::file_time_type written;
        uintmax_t size = 0;
        nlohmann::json document;
    };

    ObjectHost* host_;
    std::filesystem::path contentDir_;
    AssetCache assets_;
    BuildList buildList_;
    std::map<std::string, ParsedFile> scenes_;

    const nlohmann::json* ParsedScene(const std::string& label, std::string& error) {
        std::error_code ec;
        std::filesystem::path path(label);
        if (!path.is_absolute()) path = contentDir_ / path;
        // The time is taken before the file is read: a write in between leaves the older time in
        // the entry, so the next call sees a difference and reads again.
        const auto written = std::filesystem::last_write_time(path, ec);
        // Skipped when the time failed, as a successful size query would clear ec and hide that
        // failure.
        const uintmax_t size = ec ? 0 : std::filesystem::file_size(path, ec);
        auto found = scenes_.find(label);
        if (!ec && found != scenes_.end() && found->second.written == written &&
            found->second.size == size)
            return &found->second.document;
        nlohmann::json document;
        if (!assets_.ReadJson(label, document, error)) {
            if (found != scenes_.end()) scenes_.erase(found);
            return nullptr;
        }
        if (ec) {
            // No time or size to check a later read against: this read is not kept.
            uncached_ = std::move(document);
            return &uncached_;
        }
        // Map entries do not move, so the returned pointer holds until this label is read again.
        ParsedFile& entry = scenes_[label];
        entry = ParsedFile{written, size, std::move(document)};
        return &entry.document;
    }
    nlohmann::json uncached_;
};

}  // namespace

std::unique_ptr<ContentLoader> MakeContentLoader(ObjectHost& host,
                                                 std::filesystem::path contentDir) {
    return std::make_unique<ContentFolder>(host, std::move(contentDir));
}

}  // namespace engine
