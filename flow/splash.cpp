/*
 * Starts two independent routines: one types the message into the text object, the other waits and
 * then asks for the app-open ad. Both look their objects up again after each wait, because the
 * text, the sound source or the ads manager may be gone by then. The two overlap: at the default
 * pause the 31st and last letter is due about 3.2 s in, after the ad request at 3 s.
 */
#include "flow/splash.h"

#include "ads/mob_ads_network.h"
#include "engine/audio/audio_source.h"
#include "engine/core/registry.h"
#include "engine/runtime/world.h"
#include "engine/ui/text.h"

void Splash::OnStart() {
    // Undoes a time scale changed before this scene.
    world().time().timeScale = 1;
    sound = object().GetComponent<engine::AudioSource>();
    objective_text = kMessage;
    StartRoutine(TypeText());
    StartRoutine(ShowAppOpen());
}

engine::Routine Splash::TypeText() {
    co_await engine::WaitSeconds{0.2f};
    message = objective_text;
    typed_.clear();
    typed_.reserve(message.size());
    if (engine::Text* text = textComp.Get()) {
        // Sized once for the whole message, so no letter allocates.
        text->SetText(message);
        text->SetText("");
    }
    for (const char letter : message) {
        typed_ += letter;
        // The text may vanish midway; the letters still accumulate and the clicks go on.
        if (engine::Text* text = textComp.Get()) text->SetText(typed_);
        if (engine::AudioSource* click = sound.Get()) click->Play();
        co_await engine::WaitSeconds{letterPause};
    }
}

engine::Routine Splash::ShowAppOpen() {
    co_await engine::WaitSeconds{3.0f};
    if (MobAdsNetwork* ads = MobAdsNetwork::instance.Get()) ads->ShowAppOpenAd();
}

engine::Routine Splash::InitilaizeMobAd() {
    co_await engine::WaitSeconds{1.0f};
}

engine::Routine Splash::SceneToLoad() {
    co_await engine::WaitSeconds{SceneTime};
    world().LoadScene(world().activeScene().buildIndex + 1);
}

void Splash::Describe(engine::TypeBuilder<Splash>& b) {
    b.State("objective_text", &Splash::objective_text);
    REELCRAFT_FIELD(b, letterPause);
    REELCRAFT_FIELD(b, sound);
    REELCRAFT_FIELD(b, textComp);
    b.State("message", &Splash::message);
    REELCRAFT_FIELD(b, SceneTime);
}
