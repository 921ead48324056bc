#pragma once
// Draws one frame of what the engine holds: the sky colour, the scene's meshes, lines and
// particles from the main camera, then the interface and the ad network's screens on top.
#include <filesystem>
#include <string>

#include "frontend/ad_overlay.h"
#include "frontend/line_pass.h"
#include "frontend/mesh_pass.h"
#include "frontend/particle_pass.h"
#include "frontend/screen_batch.h"
#include "frontend/text_cache.h"
#include "frontend/ttf_library.h"
#include "frontend/ui_pass.h"

namespace engine {
class World;
}

namespace frontend {

class FrameRenderer {
public:
    // Looks for the font under the content folder first (a packaged build), then in the system.
    explicit FrameRenderer(const std::filesystem::path& contentDir);

    // Empty when every program built.
    std::string error() const;
    bool hasFont() const { return text_.ok(); }
    const std::filesystem::path& fontFile() const { return text_.fontFile(); }

    void Draw(engine::World& world, int width, int height);

    AdOverlay& ads() { return ads_; }

private:
    TtfLibrary ttf_;  // before the text cache, whose fonts it must outlive
    MeshPass meshes_;
    LinePass lines_;
    ParticlePass particles_;
    ScreenBatch screen_;
    TextCache text_;
    UiPass ui_;
    AdOverlay ads_;
};

}  // namespace frontend
