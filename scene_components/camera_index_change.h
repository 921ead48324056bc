#pragma once
// Cycles through its cameras, one active at a time, on the key C or its `changeCamera` button.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder_fwd.h"
#include "engine/render/camera.h"

class CameraIndexChange : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<CameraIndexChange>& b);

    std::vector<engine::Ref<engine::Camera>> cameras;
    int currentCameraIndex = 0;

    void OnStart() override;
    void OnUpdate() override;
    void changeCamera();

private:
    void SetCameraActive(int index, bool active) const;
    void LogEnabled(int index) const;
};
