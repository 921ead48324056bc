#pragma once
// Something the canvas draws: a colour and whether it takes pointer presses. A raycast target
// catches presses even when nothing on it reacts, so it blocks whatever lies below.
#include "engine/core/component.h"
#include "engine/core/type_builder_fwd.h"
#include "engine/math/math.h"

namespace engine {

class RectTransform;

class Graphic : public Component {
public:
    static void Describe(TypeBuilder<Graphic>& b);

    Color color = Color::White();
    bool raycastTarget = true;

    void OnCreate() override;

    RectTransform* rectTransform() const;
};

}  // namespace engine
