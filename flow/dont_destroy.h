#pragma once
// The one ambience player that survives scene loads. After every load it applies the "Music"
// switch (1: volume 1 and playing, 0: volume 0) and switches to the menu clip in the main menu.
// A later copy destroys its own object, so the first keeps playing.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder_fwd.h"

namespace engine {
struct AudioClip;
class AudioSource;
}  // namespace engine

class DontDestroy : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<DontDestroy>& b);

    std::shared_ptr<engine::AudioClip> MainMenuClip;
    std::shared_ptr<engine::AudioClip> GamePlayClip;
    engine::Ref<engine::AudioSource> PlayBtnSound;
    engine::Ref<engine::AudioSource> audioSource;
    static inline engine::Ref<DontDestroy> instance;

    void OnStart() override;
    void OnSceneLoaded() override;
    void OnDestroy() override;
};
