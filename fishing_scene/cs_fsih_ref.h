#pragma once
// Marks a presentation fish with the object revealed at the end of its presentation.
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/object.h"

class CsFsihRef : public engine::Component {
public:
    engine::Ref<engine::Object> FishRef;
};
