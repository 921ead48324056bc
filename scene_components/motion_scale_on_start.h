#pragma once
// Shows an object for 3 seconds when the player walks into its trigger; it cannot show again
// until 13 seconds after that start.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/type_builder_fwd.h"

class Motion_ScaleOnStart : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<Motion_ScaleOnStart>& b);

    static constexpr float kShowSeconds = 3;
    static constexpr float kRestSeconds = 10;

    bool IsPlaying = false;
    engine::Ref<engine::Object> Punk;

    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Routine Show();
};
