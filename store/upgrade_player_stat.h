#pragma once
// On the horse of a riding scene: before its first frame it dresses the horse from the choices
// stored by the dressing screen, and for the horse of index 5 shows the horn.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/type_builder_fwd.h"

namespace engine {
struct Material;
class SkinnedMeshRenderer;
}  // namespace engine

struct PlayerSkins {
    static void Describe(engine::TypeBuilder<PlayerSkins>& b);

    std::shared_ptr<engine::Material> HorseBodyMaterial;
};

class UpgradePlayerStat : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<UpgradePlayerStat>& b);

    using MeshRef = engine::Ref<engine::SkinnedMeshRenderer>;
    using Materials = std::vector<std::shared_ptr<engine::Material>>;

    MeshRef HorseBody, HairMesh, SaddleMesh, TailMesh;
    Materials MainBody, Hair, Saddle, Tail;
    engine::Ref<engine::Object> uniconHorn;
    int UpgradeValue = 0;
    std::vector<PlayerSkins> playerSkins;

    void OnStart() override;
};
