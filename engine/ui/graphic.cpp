/*
 * Attaches each graphic to its world's UI service on creation and describes its shared fields.
 * Subclasses overriding OnCreate must call this one to be attached.
 */
#include "engine/ui/graphic.h"

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/runtime/world.h"
#include "engine/ui/ui_lookup.h"
#include "engine/ui/ui_service.h"

namespace engine {

void Graphic::OnCreate() {
    UiService::Of(world()).Attach(*this);
}

RectTransform* Graphic::rectTransform() const {
    return FindRectTransform(object());
}

void Graphic::Describe(TypeBuilder<Graphic>& b) {
    REELCRAFT_FIELD(b, color);
    REELCRAFT_FIELD(b, raycastTarget);
}

}  // namespace engine
