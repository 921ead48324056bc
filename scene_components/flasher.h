#pragma once
// Pulses whatever its object shows with f, the game time x `speed` folded between 0 and 1 (a
// triangle wave of period 2 / speed seconds): sprite, interface text and image colours between
// `col1` and `col2`, a mesh from red to white, a light's intensity up to 0.5 and a canvas
// group's alpha from 0.4 to 1. The parts are found once, before the first frame.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder_fwd.h"
#include "engine/math/math.h"

namespace engine {
class CanvasGroup;
class Image;
class Light;
class MeshRenderer;
class SpriteRenderer;
class Text;
}  // namespace engine

class flasher : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<flasher>& b);

    float speed = 1;
    engine::Color col1 = engine::Color::White();
    engine::Color col2 = engine::Color::White();

    void OnStart() override;
    void OnUpdate() override;

private:
    engine::Ref<engine::SpriteRenderer> sprite_;
    engine::Ref<engine::MeshRenderer> mesh_;
    engine::Ref<engine::Light> light_;
    engine::Ref<engine::CanvasGroup> group_;
    engine::Ref<engine::Text> text_;
    engine::Ref<engine::Image> image_;
};
