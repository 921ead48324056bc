#pragma once
// Types `objective_text` into the text widget on its own object, one character every
// `letterPause` seconds of scaled time, from its first frame. It plays no sound while typing.
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/core/type_builder_fwd.h"

namespace engine {
class AudioSource;
class Text;
}  // namespace engine

class TextTyper : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<TextTyper>& b);

    float letterPause = 0.1f;
    engine::Ref<engine::AudioSource> sound;  // the source on its own object, before the first frame
    std::string objective_text;              // what to type

    void OnStart() override;

private:
    std::string message;
    engine::Ref<engine::Text> textComp;

    engine::Routine TypeText();
};
