/*
 * Keeps an index into a list of cameras and switches by deactivating one camera's object and
 * activating the next. Start brings the list into a known state, camera 0 on and the others off;
 * the key and the bound operation then go through the same method.
 */
#include "scene_components/camera_index_change.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/runtime/world.h"

void CameraIndexChange::OnStart() {
    currentCameraIndex = 0;
    for (size_t i = 1; i < cameras.size(); ++i) SetCameraActive(static_cast<int>(i), false);
    if (cameras.empty()) return;
    SetCameraActive(0, true);
    LogEnabled(0);
}

void CameraIndexChange::OnUpdate() {
    if (world().input().GetKeyDown(engine::KeyCode::C)) changeCamera();
}

void CameraIndexChange::changeCamera() {
    if (cameras.empty()) return;
    ++currentCameraIndex;
    engine::LogInfo("C button has been pressed. Switching to the next camera");
    SetCameraActive(currentCameraIndex - 1, false);
    // Wraps only after the old camera is off: with three cameras, index 2 becomes 3, camera 2 goes
    // off, then 3 turns into 0.
    if (currentCameraIndex >= static_cast<int>(cameras.size())) currentCameraIndex = 0;
    SetCameraActive(currentCameraIndex, true);
    LogEnabled(currentCameraIndex);
}

void CameraIndexChange::SetCameraActive(int index, bool active) const {
    if (index < 0 || index >= static_cast<int>(cameras.size())) return;
    // A reference that does not resolve is passed over, but still takes its turn in the cycle.
    if (engine::Camera* camera = cameras[static_cast<size_t>(index)].Get())
        camera->object().SetActive(active);
}

void CameraIndexChange::LogEnabled(int index) const {
    const engine::Camera* camera = cameras[static_cast<size_t>(index)].Get();
    if (!camera) return;
    engine::LogInfo("Camera with name: " + camera->object().name() + ", is now enabled");
}

void CameraIndexChange::Describe(engine::TypeBuilder<CameraIndexChange>& b) {
    REELCRAFT_FIELD(b, cameras);
    b.State("currentCameraIndex", &CameraIndexChange::currentCameraIndex);
    b.Operation("changeCamera", &CameraIndexChange::changeCamera);
}
