#pragma once
// The simulated ad network's screens: a full-screen ad as a dark panel with "Advertisement", a
// countdown and a close control, and loaded, visible banners as labelled strips. While a
// full-screen ad is up it takes every press; only the close control does anything.
#include "engine/math/math.h"

namespace engine {
class World;
}

namespace frontend {

class ScreenBatch;
class TextCache;

class AdOverlay {
public:
    // True while a full-screen ad is up.
    bool Showing(engine::World& world) const;
    void Draw(engine::World& world, ScreenBatch& batch, TextCache& text, int screenWidth,
              int screenHeight);
    // A press at a screen point while the ad shows; closes the ad when it lands on the close
    // control. False when no ad is up (the press belongs to the game).
    bool Press(engine::World& world, engine::Vector2 screenPoint) const;

    // Where the close control sits for a screen of this size.
    static engine::Rect CloseRect(int screenWidth, int screenHeight);

private:
    void DrawBanners(engine::World& world, ScreenBatch& batch, TextCache& text, int screenWidth,
                     int screenHeight);
    void DrawFullScreen(engine::World& world, ScreenBatch& batch, TextCache& text, int screenWidth,
                        int screenHeight);
};

}  // namespace frontend
