#pragma once
// Marks a presentation fish with the object revealed at the end of its presentation.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"

class CsFsihRef : public engine::Component {
public:
    engine::Ref<engine::Object> FishRef;
};
