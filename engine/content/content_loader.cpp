#include "engine/content/content_loader.h"

#include <nlohmann/json.hpp>

#include "engine/content/asset_cache.h"
#include "engine/content/scene.h"

namespace engine {
namespace {

class ContentFolder final : public ContentLoader {
public:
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
        const std::string label =
            (!ec && !relative.empty() && relative.native().rfind("..", 0) != 0) ? relative.string()
                                                                                : file.string();
        nlohmann::json document;
        SceneReadResult result;
        if (!assets_.ReadJson(label, document, result.error)) return result;
        return ReadDocument(document, label, nullptr);
    }

    SceneReadResult ReadDocument(const nlohmann::json& document, const std::string& file,
                                 Object* parent) override {
        return ReadSceneDocument(SceneReadTarget{*host_, assets_, buildList_}, document, file,
                                 parent);
    }

private:
    ObjectHost* host_;
    std::filesystem::path contentDir_;
    AssetCache assets_;
    BuildList buildList_;
};

}  // namespace

std::unique_ptr<ContentLoader> MakeContentLoader(ObjectHost& host,
                                                 std::filesystem::path contentDir) {
    return std::make_unique<ContentFolder>(host, std::move(contentDir));
}

}  // namespace engine
