#pragma once
// The pointer of the level complete dialog's multiplier bar: as it swings (its clip moves it),
// each zone whose trigger it enters hands it that zone's multiplier. 0 until it meets one.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/type_builder_fwd.h"

class MovingPointer : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<MovingPointer>& b);

    int currentMultiplier = 0;
    engine::Ref<engine::Object> Pointer;  // not consulted

    // A zone counts when it carries an image; one without an Xvalue is ignored.
    void OnTriggerEnter(engine::Collider& other) override;
};
