#pragma once
// A map's look and sound: linear fog of its own, one of its dressing variants, and its
// soundscape, played or stopped as the stored "Music" switch says.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder_fwd.h"
#include "engine/math/math.h"
#include "scene_components/environment_types.h"

namespace engine {
struct AudioClip;
class AudioSource;
class Object;
}  // namespace engine

class FogController : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<FogController>& b);

    engine::Ref<engine::AudioSource> BGM;
    std::shared_ptr<engine::AudioClip> SuggestedBgm;
    float fogStartDistance = 0;
    float fogEndDistance = 300;
    engine::Color fogColor{0.5f, 0.5f, 0.5f, 1};
    EnvironmentType environment = EnvironmentType::City;
    std::vector<engine::Ref<engine::Object>> Env_;  // in the enumeration's order

    void OnStart() override;
};
