/*
 * Draws the ads service's current state over the game and takes presses while a full-screen ad is
 * up. It holds no state: each call looks the service up in the world, and without one nothing is
 * drawn and no press is taken. Banners are added first, so the full-screen panel goes on top of
 * them. Drawing and pressing share CloseRect, so the two agree as long as Draw is given the
 * platform's screen size. Rectangles are in pixels with the origin at the bottom left and y going
 * up.
 */
#include "frontend/ad_overlay.h"

#include <cmath>
#include <string>

#include <fmt/format.h>

#include "engine/ads/ads_service.h"
#include "engine/runtime/world.h"
#include "frontend/screen_batch.h"
#include "frontend/text_cache.h"

namespace frontend {
namespace {

using engine::Color;
using engine::Rect;

// Layout units: a 720-pixel-high screen is the reference, so the overlay reads the same on a
// phone and a desktop window.
float Unit(int screenWidth, int screenHeight) {
    // The shorter side decides: 1280x720 and 720x1280 both give 1, and 1920x1080 gives 1.5.
    return static_cast<float>(screenWidth < screenHeight ? screenWidth : screenHeight) / 720.0f;
}

// Centres the cached texture of the words on a point. The corner is rounded to whole pixels so the
// glyphs are not smeared between neighbouring pixels; when the cache yields no texture, the label
// is left out.
void DrawLabel(ScreenBatch& batch, TextCache& text, std::string_view words, float pixelSize,
               engine::Vector2 centre, Color color) {
    const TextTexture* t =
        text.Get(words, static_cast<int>(std::lround(pixelSize)), 0, TextAlign::Center);
    if (!t) return;
    const float w = static_cast<float>(t->width), h = static_cast<float>(t->height);
    batch.AddTexturedRect(t->texture.get(),
                          {std::round(centre.x - w * 0.5f), std::round(centre.y - h * 0.5f), w, h},
                          color);
}

// Worked example: a 320x50 banner on a 1280x720 screen has dp 2, so it becomes 640x100, and at
// Bottom its x is (1280 - 640) / 2 = 320.
Rect BannerRect(const engine::BannerSnapshot& b, int screenWidth, int screenHeight) {
    // Banner sizes are density-independent pixels; a 360-wide phone screen is one pixel each.
    const float dp =
        static_cast<float>(screenWidth < screenHeight ? screenWidth : screenHeight) / 360.0f;
    // A full-width banner takes the screen's width as it is, while its height still scales with
    // dp.
    const float w =
        b.size.fullWidth ? static_cast<float>(screenWidth) : static_cast<float>(b.size.width) * dp;
    const float h = static_cast<float>(b.size.height) * dp;
    const float sw = static_cast<float>(screenWidth), sh = static_cast<float>(screenHeight);
    const float left = 0, centreX = (sw - w) * 0.5f, right = sw - w;
    const float top = sh - h, middle = (sh - h) * 0.5f, bottom = 0;
    switch (b.placement.position) {
        case engine::AdPosition::Top:
            return {centreX, top, w, h};
        case engine::AdPosition::Bottom:
            return {centreX, bottom, w, h};
        case engine::AdPosition::TopLeft:
            return {left, top, w, h};
        case engine::AdPosition::TopRight:
            return {right, top, w, h};
        case engine::AdPosition::BottomLeft:
            return {left, bottom, w, h};
        case engine::AdPosition::BottomRight:
            return {right, bottom, w, h};
        case engine::AdPosition::Center:
            return {centreX, middle, w, h};
        // Flips a top-down y into the y-up rectangle: y 10 with height 100 on a 720-high screen
        // puts the bottom edge at 720 - 10 - 100 = 610.
        case engine::AdPosition::Custom:
            // x and y from the top-left corner, in pixels.
            return {static_cast<float>(b.placement.x), sh - static_cast<float>(b.placement.y) - h,
                    w, h};
    }
    // A position not handled above falls back to bottom centre.
    return {centreX, bottom, w, h};
}

}  // namespace

bool AdOverlay::Showing(engine::World& world) const {
    const engine::AdsService* ads = world.FindService<engine::AdsService>();
    return ads && ads->fullScreenAdShowing();
}

// At 1280x720 the square is 64 wide with a margin of 24, so its corner is at x 1280 - 24 - 64 =
// 1192 and y 720 - 24 - 64 = 632, in the top right.
Rect AdOverlay::CloseRect(int screenWidth, int screenHeight) {
    const float u = Unit(screenWidth, screenHeight);
    const float size = 64 * u, margin = 24 * u;
    return {static_cast<float>(screenWidth) - margin - size,
            static_cast<float>(screenHeight) - margin - size, size, size};
}

void AdOverlay::Draw(engine::World& world, ScreenBatch& batch, TextCache& text, int screenWidth,
                     int screenHeight) {
    // DrawBanners and DrawFullScreen dereference the service unchecked, so they rely on this
    // return.
    if (!world.FindService<engine::AdsService>()) return;
    DrawBanners(world, batch, text, screenWidth, screenHeight);
    if (Showing(world)) DrawFullScreen(world, batch, text, screenWidth, screenHeight);
}

void AdOverlay::DrawBanners(engine::World& world, ScreenBatch& batch, TextCache& text,
                            int screenWidth, int screenHeight) {
    const engine::AdsService& ads = *world.FindService<engine::AdsService>();
    for (const engine::BannerSnapshot& b : ads.banners()) {
        if (!b.loaded || !b.visible) continue;
        const Rect r = BannerRect(b, screenWidth, screenHeight);
        batch.AddRect(r, {0.93f, 0.93f, 0.9f, 1});
        // A line along the strip's lower edge, held to at least one pixel so that it does not
        // vanish on a thin banner.
        batch.AddRect({r.x, r.y, r.width, engine::Max(1.0f, r.height * 0.04f)},
                      {0.6f, 0.6f, 0.6f, 1});
        // The label takes 40 percent of the strip's height, capped at 28 units: a 100-pixel strip
        // at 720 high would give 40, so 28 is used.
        DrawLabel(batch, text, fmt::format("Test ad: {}", engine::AdFormatName(b.format)),
                  engine::Min(r.height * 0.4f, 28.0f * Unit(screenWidth, screenHeight)), r.center(),
                  {0.2f, 0.2f, 0.2f, 1});
    }
}

void AdOverlay::DrawFullScreen(engine::World& world, ScreenBatch& batch, TextCache& text,
                               int screenWidth, int screenHeight) {
    const std::optional<engine::FullScreenAdInfo> ad =
        world.FindService<engine::AdsService>()->fullScreenAd();
    // The ad's details come as an optional, so they are tested here even though Showing has just
    // returned true.
    if (!ad) return;
    const float u = Unit(screenWidth, screenHeight);
    const float sw = static_cast<float>(screenWidth), sh = static_cast<float>(screenHeight);
    batch.AddRect({0, 0, sw, sh}, {0.05f, 0.06f, 0.08f, 0.94f});
    const engine::Vector2 centre{sw * 0.5f, sh * 0.5f};
    DrawLabel(batch, text, "Advertisement", 56 * u, {centre.x, centre.y + 60 * u}, Color::White());
    DrawLabel(batch, text,
              fmt::format("{} ad from the {} network", engine::AdFormatName(ad->format),
                          engine::AdNetworkName(ad->network)),
              24 * u, {centre.x, centre.y}, {0.7f, 0.72f, 0.76f, 1});
    // Rounds up, so 4.2 s left reads 5 and the finished text waits for the end. The tiny
    // subtraction keeps rounding error from adding a second: 5.0000001 reads 5, not 6.
    const int seconds = static_cast<int>(std::ceil(ad->secondsLeft - 1e-6));
    const std::string countdown =
        seconds > 0 ? fmt::format("Ends in {} s", seconds) : std::string("Ad finished");
    DrawLabel(batch, text, countdown, 30 * u, {centre.x, centre.y - 60 * u},
              {1.0f, 0.85f, 0.35f, 1});

    const Rect close = CloseRect(screenWidth, screenHeight);
    batch.AddRect(close, {0.85f, 0.85f, 0.88f, 1});
    DrawLabel(batch, text, "\xC3\x97", close.height * 0.8f, close.center(), {0.1f, 0.1f, 0.12f, 1});
}

bool AdOverlay::Press(engine::World& world, engine::Vector2 point) const {
    if (!Showing(world)) return false;
    // The screen size comes from the platform here, not from the caller, so the point must be in
    // that screen's pixels with y going up, as in drawing.
    const engine::Platform& platform = world.platform();
    const Rect close = CloseRect(platform.screenWidth, platform.screenHeight);
    // A finger is less precise than the drawn square: accept a margin around it.
    const float slack = close.width * 0.25f;
    // At 1280x720 the slack is 16, so the target is 96 wide and spans x 1176 to 1272 and y 616 to
    // 712. It is smaller than the 24-unit margin, which keeps the target on screen.
    const Rect target{close.x - slack, close.y - slack, close.width + 2 * slack,
                      close.height + 2 * slack};
    if (target.Contains(point)) world.FindService<engine::AdsService>()->CloseFullScreenAd();
    return true;
}

}  // namespace frontend
