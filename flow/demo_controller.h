#pragma once
// The first-run demo: its HUD, a tap button after 3 seconds, and 1 second after the tap a
// completion popup that stops time until the player goes on (Next: "Demo" 1) or watches it
// again (Retry: "Demo" 0). Either reloads the first scene, which then opens the game or the demo.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/type_builder_fwd.h"

namespace engine {
class AudioSource;
}

class DemoController : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<DemoController>& b);

    static inline engine::Ref<DemoController> instance;
    engine::Ref<engine::Object> Hud;
    engine::Ref<engine::Object> TapBtn;
    engine::Ref<engine::Object> DemoConmpletePop;

    void HereYouGoCall();
    void DemoComplete();
    void NextBtn();
    void RetryBtn();

    void OnStart() override;

private:
    engine::Routine ShowTapButton();
    engine::Routine CompleteAfterTap();
    void ReloadWithDemo(int demo);
};

// Plays its source 2 seconds after the demo starts.
class DemoSound : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<DemoSound>& b);

    engine::Ref<engine::AudioSource> abc;

    void OnStart() override;

private:
    engine::Routine PlayLater();
};
