/*
 * Looks up six kinds of display part on the object once at start, then drives the ones it found
 * from a single wave value each frame. A part the object lacks leaves its reference empty and is
 * skipped, so the component works with whichever mix is present. The lookup is not repeated, so a
 * part added later is not picked up.
 */
#include "scene_components/flasher.h"

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/runtime/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

void flasher::OnStart() {
    const engine::Object& o = object();
    sprite_ = o.GetComponent<engine::SpriteRenderer>();
    mesh_ = o.GetComponent<engine::MeshRenderer>();
    light_ = o.GetComponent<engine::Light>();
    group_ = o.GetComponent<engine::CanvasGroup>();
    text_ = o.GetComponent<engine::Text>();
    image_ = o.GetComponent<engine::Image>();
}

void flasher::OnUpdate() {
    // With speed 2 at 0.75 s the product is 1.5, which folds back to 0.5.
    const float f = engine::PingPong(world().time().Now() * speed, 1.0f);
    const engine::Color blend = col1 + (col2 - col1) * f;
    if (engine::SpriteRenderer* s = sprite_.Get()) s->material()->color = blend;
    if (engine::MeshRenderer* m = mesh_.Get()) m->material()->color = engine::Color(1, f, f, 1);
    if (engine::Light* l = light_.Get()) l->intensity = 0.5f * f;
    if (engine::CanvasGroup* g = group_.Get()) g->alpha = 0.4f + 0.6f * f;
    if (engine::Text* t = text_.Get()) t->color = blend;
    if (engine::Image* i = image_.Get()) i->color = blend;
}

void flasher::Describe(engine::TypeBuilder<flasher>& b) {
    REELCRAFT_FIELD(b, speed);
    REELCRAFT_FIELD(b, col1);
    REELCRAFT_FIELD(b, col2);
}
