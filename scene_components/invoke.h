#pragma once
// Plays the audio source on its own object 5 s after its start and every 15 s after that, in
// scaled time (a bird calling from the shore). Inside this class its own name hides the base's
// Invoke, hence the qualified calls.
#include "engine/core/component.h"
#include "engine/core/type_builder_fwd.h"

class Invoke : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<Invoke>& b);

    static constexpr float kFirstSeconds = 5.0f;
    static constexpr float kPeriodSeconds = 15.0f;

    void OnStart() override;
    void Sound();
};
