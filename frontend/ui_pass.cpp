/*
 * Walks the interface in draw order and turns each image or text into batch geometry. Draw works
 * out an item's rotation once and passes it on; DrawImage and DrawText then place the item in its
 * unrotated screen rectangle and apply the turn to the finished points. Unturned items mostly take
 * the simpler rectangle calls. Screen y runs upwards throughout.
 */
#include "frontend/ui_pass.h"

#include <cmath>

#include "engine/runtime/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_service.h"
#include "frontend/fill_geometry.h"
#include "frontend/screen_batch.h"
#include "frontend/text_cache.h"

namespace frontend {
namespace {

using engine::Rect;
using engine::TextAnchor;

// The tint multiplies the whole colour, then the item's alpha scales only opacity, so a half-faded
// item at alpha 0.5 keeps its hue.
engine::Color Faded(engine::Color c, const engine::UiDrawItem& item) {
    c = c * item.tint;
    c.a *= item.alpha;
    return c;
}

// A sprite keeps its proportions inside the rect, centred.
Rect FitAspect(Rect r, engine::Vector2 size) {
    // An empty rectangle or sprite size has no usable aspect, and returning early avoids dividing
    // by zero. Otherwise the side with room to spare shrinks: a square sprite in a 200 x 100
    // rectangle becomes 100 x 100, moved 50 to the right.
    if (size.x <= 0 || size.y <= 0 || r.width <= 0 || r.height <= 0) return r;
    const float aspect = size.x / size.y;
    if (r.width / r.height > aspect) {
        const float w = r.height * aspect;
        return {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
    }
    const float h = r.width / aspect;
    return {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
}

TextAlign HorizontalOf(TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperCenter:
        case TextAnchor::MiddleCenter:
        case TextAnchor::LowerCenter:
            return TextAlign::Center;
        case TextAnchor::UpperRight:
        case TextAnchor::MiddleRight:
        case TextAnchor::LowerRight:
            return TextAlign::Right;
        default:
            return TextAlign::Left;
    }
}

// 0 bottom, 0.5 middle, 1 top.
float VerticalOf(TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperLeft:
        case TextAnchor::UpperCenter:
        case TextAnchor::UpperRight:
            return 1.0f;
        case TextAnchor::MiddleLeft:
        case TextAnchor::MiddleCenter:
        case TextAnchor::MiddleRight:
            return 0.5f;
        default:
            return 0.0f;
    }
}

}  // namespace

void UiPass::Draw(engine::World& world) {
    engine::UiService* ui = world.FindService<engine::UiService>();
    if (!ui) return;
    ui->VisitDrawOrder([&](const engine::UiDrawItem& item) {
        // Without a canvas the root is null, and the turn takes in ancestors all the way up.
        const ScreenTurn turn =
            TurnOf(*item.object, item.canvas ? &item.canvas->object() : nullptr);
        // A graphic that is neither an image nor a text draws nothing.
        if (const auto* image = dynamic_cast<const engine::Image*>(item.graphic))
            DrawImage(*image, item, turn);
        else if (const auto* text = dynamic_cast<const engine::Text*>(item.graphic))
            DrawText(*text, item, turn);
    });
}

void UiPass::DrawImage(const engine::Image& image, const engine::UiDrawItem& item,
                       const ScreenTurn& turn) {
    engine::Color color = image.color;
    Rect rect = item.layout.ScreenRect();
    if (image.sprite) {
        // The sprite's own colour multiplies the image's before tint and fade are applied.
        color = color * image.sprite->color;
        if (image.preserveAspect) rect = FitAspect(rect, image.sprite->size);
    }
    color = Faded(color, item);
    if (image.type != engine::ImageType::Filled) {
        if (turn.IsIdentity()) {
            batch_->AddRect(rect, color);
            return;
        }
        const engine::Vector2 corners[4] = {{rect.xMin(), rect.yMin()},
                                            {rect.xMax(), rect.yMin()},
                                            {rect.xMax(), rect.yMax()},
                                            {rect.xMin(), rect.yMax()}};
        // Two triangles sharing the diagonal from corner 0 to corner 2. The assign also replaces
        // whatever the previous image left in fill_.
        fill_.assign({corners[0], corners[1], corners[2], corners[0], corners[2], corners[3]});
    } else {
        BuildFill(rect,
                  {image.fillMethod, image.fillOrigin, image.fillClockwise, image.fillAmount()},
                  fill_);
    }
    // Turning comes last because the fill is cut in the unrotated rectangle; the cut edge then
    // rotates with the image.
    if (!turn.IsIdentity())
        for (engine::Vector2& p : fill_) p = turn.Apply(p);
    batch_->AddTriangles(fill_, color);
}

void UiPass::DrawText(const engine::Text& text, const engine::UiDrawItem& item,
                      const ScreenTurn& turn) {
    if (text.text().empty()) return;
    const Rect rect = item.layout.ScreenRect();
    // The font is rendered at its final screen size rather than stretched: size 20 at scale 1.5
    // asks for 30 pixels.
    const int pixelSize =
        static_cast<int>(std::lround(static_cast<float>(text.fontSize) * item.layout.scale.y));
    const TextAlign align = HorizontalOf(text.alignment);
    const int wrap = static_cast<int>(std::floor(rect.width));
    const TextTexture* rendered = text_->Get(text.text(), pixelSize, wrap, align);
    if (!rendered) return;
    const float w = static_cast<float>(rendered->width);
    const float h = static_cast<float>(rendered->height);
    // The texture can be narrower than the rectangle, so it is placed by its own width as well as
    // aligned inside.
    const float x = align == TextAlign::Left     ? rect.xMin()
                    : align == TextAlign::Center ? rect.center().x - w * 0.5f
                                                 : rect.xMax() - w;
    const float v = VerticalOf(text.alignment);
    // Spare height is shared out by v: a 20 pixel text in a 100 pixel rectangle sits 40 above the
    // bottom when centred and 80 when at the top.
    const float y = rect.yMin() + (rect.height - h) * v;
    if (!turn.IsIdentity()) {
        const engine::Vector2 corners[4] = {turn.Apply({x, y}), turn.Apply({x + w, y}),
                                            turn.Apply({x + w, y + h}), turn.Apply({x, y + h})};
        batch_->AddTexturedQuad(rendered->texture.get(), corners, Faded(text.color, item));
        return;
    }
    // Whole pixels keep glyph edges crisp.
    batch_->AddTexturedRect(rendered->texture.get(), {std::round(x), std::round(y), w, h},
                            Faded(text.color, item));
}

}  // namespace frontend
