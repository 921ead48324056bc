#pragma once
// A tap anywhere fades a group of interface elements in, holds it for `delayBeforeFadeOut`
// seconds and fades it out again; a tap while a cycle runs is ignored. The mouse press path only
// applies inside an editor; a window reports its clicks as taps.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/core/type_builder_fwd.h"

namespace engine {
class CanvasGroup;
}

class ImageFadeController : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<ImageFadeController>& b);

    engine::Ref<engine::CanvasGroup> imageCanvasGroup;
    float fadeDuration = 1;
    float delayBeforeFadeOut = 2;

    void OnUpdate() override;

private:
    bool isFading = false;

    void Begin();
    engine::Routine FadeImage();
    // One frame of a fade from `from` to `to`; false once it has arrived.
    bool FadeStep(float from, float to, float& elapsed);
};
