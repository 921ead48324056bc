/*
 * Renders in two stages. Draw clears the whole window, then hands each camera to DrawCamera, which
 * confines its clear and its scene passes to that camera's rectangle. After the last camera, one
 * screen batch takes the interface first and the ads second, so the ads end up on top. DrawCamera
 * switches the scissor test off again when it is done, because the next full-window clear would
 * otherwise be cut down to the last camera's rectangle.
 */
#include "frontend/frame_renderer.h"

#include <system_error>

#include <epoxy/gl.h>

#include "engine/render/camera.h"
#include "frontend/scene_frame.h"

namespace frontend {
namespace {

constexpr const char* kFontName = "DejaVuSans.ttf";
constexpr const char* kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

std::filesystem::path FindFont(const std::filesystem::path& contentDir) {
    std::error_code ec;
    const std::filesystem::path packaged = contentDir / "fonts" / kFontName;
    // The error_code overload gives false for a missing file instead of throwing. The system path
    // below is returned without such a check.
    if (std::filesystem::is_regular_file(packaged, ec)) return packaged;
    return kSystemFont;
}

}  // namespace

// Without a working font library the text cache gets an empty path.
FrameRenderer::FrameRenderer(const std::filesystem::path& contentDir)
    : text_(ttf_.ok() ? FindFont(contentDir) : std::filesystem::path()), ui_(screen_, text_) {}

std::string FrameRenderer::error() const {
    for (const std::string* e :
         {&meshes_.error(), &lines_.error(), &particles_.error(), &screen_.error()})
        if (!e->empty()) return *e;
    return {};
}

void FrameRenderer::Draw(engine::World& world, int width, int height) {
    // The sky under every camera, and wherever no camera's rect reaches.
    const SceneFrame look = ReadSceneFrame(world, nullptr, width, height);
    glViewport(0, 0, width, height);
    glClearColor(look.skyColor.r, look.skyColor.g, look.skyColor.b, 1.0f);
    // glClear obeys the depth mask, so the old depth would survive if writes were still off.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    engine::Camera::AllInDrawOrder(world, cameras_);
    for (const engine::Camera* camera : cameras_) DrawCamera(world, *camera, width, height);

    // The last camera may have left a smaller viewport behind.
    glViewport(0, 0, width, height);
    screen_.Begin(width, height);
    ui_.Draw(world);
    ads_.Draw(world, screen_, text_, width, height);
    screen_.End();
    text_.EndFrame();
}

void FrameRenderer::DrawCamera(engine::World& world, const engine::Camera& camera, int width,
                               int height) {
    const SceneFrame frame = ReadSceneFrame(world, &camera, width, height);
    if (!frame.hasCamera) return;
    // Each camera clears and fills only its own part of the window.
    glViewport(frame.viewportX, frame.viewportY, frame.screenWidth, frame.screenHeight);
    // glClear ignores the viewport but obeys the scissor box.
    glScissor(frame.viewportX, frame.viewportY, frame.screenWidth, frame.screenHeight);
    glEnable(GL_SCISSOR_TEST);
    glClearColor(frame.skyColor.r, frame.skyColor.g, frame.skyColor.b, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    meshes_.Draw(world, frame);
    lines_.Draw(world, frame);
    particles_.Draw(world, frame);
    glDisable(GL_SCISSOR_TEST);
}

}  // namespace frontend
