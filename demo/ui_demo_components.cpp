#include "demo/ui_demo_components.h"

#include <string>

#include "engine/ui/text.h"

namespace engine::demo {

void ClickCounter::Increment() {
    ++count;
    if (Text* text = label.Get()) text->SetText("Clicks: " + std::to_string(count));
}

}  // namespace engine::demo
