/*
 * Ends the catch presentation once, when its object first starts, going through the shared
 * sequencer and camera instances and skipping whichever is absent.
 */
#include "fishing_scene/reset_ui_fish.h"

#include "fishing_scene/fov_camera_controller.h"
#include "fishing_scene/sequential_activator.h"

void ResetUiFish::OnStart() {
    if (SequentialActivator* sequencer = SequentialActivator::instance.Get())
        sequencer->ResetToInitialState();
    // SequentialActivator::CompleteCatch makes the same two calls for catches without a reveal;
    // keep the two alike.
    if (FovCameraController* fov = FovCameraController::instance.Get()) fov->SetFOVSmoothly(60);
}
