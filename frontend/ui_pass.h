#pragma once
// Draws the engine's interface on top of the scene, bottom first as the canvases order it:
// images in their colours (tinted by their button's state and faded by canvas groups), filled
// images cut to their fill amount, and texts; each turned as its rect transforms are rotated.
#include <vector>

#include "engine/math/math.h"
#include "frontend/ui_turn.h"

namespace engine {
class World;
class Image;
class Text;
struct UiDrawItem;
}  // namespace engine

namespace frontend {

class ScreenBatch;
class TextCache;

class UiPass {
public:
    UiPass(ScreenBatch& batch, TextCache& text) : batch_(&batch), text_(&text) {}

    void Draw(engine::World& world);

private:
    void DrawImage(const engine::Image& image, const engine::UiDrawItem& item,
                   const ScreenTurn& turn);
    void DrawText(const engine::Text& text, const engine::UiDrawItem& item, const ScreenTurn& turn);

    ScreenBatch* batch_;
    TextCache* text_;
    std::vector<engine::Vector2> fill_;
};

}  // namespace frontend
