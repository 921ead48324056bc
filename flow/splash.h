#pragma once
// The first scene's splash: types a fixed loading message letter by letter with a click per
// letter, and 3 seconds in asks the ads manager for an app-open ad. It never leaves the scene:
// the ads manager does, so the typing is usually cut short.
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/core/type_builder_fwd.h"

namespace engine {
class AudioSource;
class Text;
}  // namespace engine

class Splash : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<Splash>& b);

    static constexpr const char* kMessage = " Loading Assets\nPlease Wait\n...";

    float letterPause = 0.1f;
    engine::Ref<engine::AudioSource> sound;
    engine::Ref<engine::Text> textComp;
    float SceneTime = 0;

    void OnStart() override;

private:
    std::string objective_text;
    std::string message;
    std::string typed_;  // what textComp shows, kept so appending a letter allocates nothing

    engine::Routine TypeText();
    engine::Routine ShowAppOpen();
    // Kept for start-up variants; nothing starts them.
    engine::Routine InitilaizeMobAd();
    engine::Routine SceneToLoad();
};
