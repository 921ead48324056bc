#pragma once
// Draws one frame of what the engine holds: the sky colour, then for every active camera in
// depth order the scene's meshes, lines and particles in its viewport, then the interface and the
// ad network's screens on top, once.
#include <filesystem>
#include <string>
#include <vector>

#include "frontend/ad_overlay.h"
#include "frontend/line_pass.h"
#include "frontend/mesh_pass.h"
#include "frontend/particle_pass.h"
#include "frontend/screen_batch.h"
#include "frontend/text_cache.h"
#include "frontend/ttf_library.h"
#include "frontend/ui_pass.h"

namespace engine {
class Camera;
class World;
}  // namespace engine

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
    void DrawCamera(engine::World& world, const engine::Camera& camera, int width, int height);

    std::vector<engine::Camera*> cameras_;  // kept, so a frame allocates nothing
    TtfLibrary ttf_;                        // before the text cache, whose fonts it must outlive
    MeshPass meshes_;
    LinePass lines_;
    ParticlePass particles_;
    ScreenBatch screen_;
    TextCache text_;
    UiPass ui_;
    AdOverlay ads_;
};

}  // namespace frontend
