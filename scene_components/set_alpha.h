#pragma once
// Fades the first material of a model's renderers (one per direct child) in or out at 0.2 of
// full opacity per second, and with extra meshes every material of each listed renderer. The
// opacity may pass its bound by one frame's step before it stops changing.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder_fwd.h"
#include "engine/math/math.h"

namespace engine {
struct Material;
class MeshRenderer;
class Renderer;
class SkinnedMeshRenderer;
}  // namespace engine

enum class FadeType { FadeIn = 0, FadeOut = 1 };
constexpr int EnumCount(FadeType) {
    return 2;
}
enum class SkinType { MeshRenderer = 0, SkinMeshRenderer = 1 };
constexpr int EnumCount(SkinType) {
    return 2;
}
enum class ExtraMeshes { NotUseable = 0, HaveExtraMeshes = 1 };
constexpr int EnumCount(ExtraMeshes) {
    return 2;
}

struct CustomMeshes {
    static void Describe(engine::TypeBuilder<CustomMeshes>& b);

    engine::Ref<engine::MeshRenderer> CustomMesh;
    std::vector<std::shared_ptr<engine::Material>> CustomMeshMaterials;  // before the first frame
};

class SetAlpha : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<SetAlpha>& b);

    static constexpr float kRate = 0.2f;  // opacity per second

    FadeType fadeType = FadeType::FadeIn;
    SkinType skinType = SkinType::MeshRenderer;
    ExtraMeshes extraMeshes = ExtraMeshes::NotUseable;
    std::vector<engine::Ref<engine::SkinnedMeshRenderer>> SkinMeshColor;
    std::vector<engine::Ref<engine::MeshRenderer>> MeshRendererColor;
    std::vector<CustomMeshes> customMeshes;
    engine::Color Color_RunTime{1, 1, 1, 1};
    float Offset = 0;

    void OnStart() override;
    void OnUpdate() override;

private:
    void Paint(engine::Renderer& renderer);
};
