#pragma once
// The horse dressing screen: four sections (body skin, head hair, saddle, tail hair). A section
// tab glides the camera to that part of the horse and shows its swatches; a swatch puts its
// material on the part, moves the selection mark and stores the choice.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/type_builder_fwd.h"
#include "engine/math/math.h"

namespace engine {
struct Material;
class SkinnedMeshRenderer;
}  // namespace engine

class HorseCustomize : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<HorseCustomize>& b);

    using ObjectRef = engine::Ref<engine::Object>;
    using MeshRef = engine::Ref<engine::SkinnedMeshRenderer>;
    using MaterialRef = std::shared_ptr<engine::Material>;

    ObjectRef Camera;
    std::vector<ObjectRef> MainBtnsHL;
    ObjectRef SkinTxt, HairColrTxt, TailColrTxt, SaddleTxt;
    std::vector<MaterialRef> DefaultSkin;
    ObjectRef MainHorseMatContainer, HeadHorseMatContainer, TailHorseMatContainer,
        SaddleHorseMatContainer;
    engine::Vector3 MainHorsePosition, MainHorseRotation;
    engine::Vector3 HorseHeadPosition, HorseHeadRotation;
    engine::Vector3 HorseTailPosition, HorseTailRotation;
    engine::Vector3 HorseSeatPosition, HorseSeatRotation;
    MeshRef HorseBodyMesh, HorseHeadHairMesh, HorseTailHairMesh, HorseSeatMesh;
    std::vector<MaterialRef> SkinMaterials, HeadHairMaterials, TailHairMaterials, SeatMaterials;
    MaterialRef HeadHairStandard, TailHairStandard, SeatMaterialStandard;

    void MainHorse();
    void HorseHeadHair();
    void HorseSeat();
    void HorseTail();
    void Btn_MainHorse(int TextureNum);
    void Btn_HeadHorse(int TextureNum);
    void Btn_SaddleHorse(int TextureNum);
    void Btn_TailHorse(int TextureNum);
    void NextScene();
    void PreviousScene();

    void OnStart() override;

private:
    void Section(int section, engine::Vector3 position, engine::Vector3 rotation);
    void Swatch(const MeshRef& mesh, const std::vector<MaterialRef>& materials,
                const ObjectRef& panel, std::string_view key, int TextureNum);
    void Click();
};
