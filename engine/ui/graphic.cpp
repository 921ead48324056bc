#include "engine/ui/graphic.h"

#include "engine/object.h"
#include "engine/ui/ui_lookup.h"
#include "engine/ui/ui_service.h"
#include "engine/world.h"

namespace engine {

void Graphic::OnCreate() {
    UiService::Of(world()).Attach(*this);
}

RectTransform* Graphic::rectTransform() const {
    return FindRectTransform(object());
}

}  // namespace engine
