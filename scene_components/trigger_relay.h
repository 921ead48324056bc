#pragma once
// Raises its event list when a collider with the given tag enters its trigger; with `once`, only
// the first time. Lets a scene wire a trigger to any operation by content alone.
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/type_builder_fwd.h"

class TriggerRelay : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<TriggerRelay>& b);

    std::string tag = "Player";
    bool once = false;
    engine::Event onEnter;
    bool fired = false;

    void OnTriggerEnter(engine::Collider& other) override;
};
