#pragma once
// Dims the game behind any open dialog or confirmation box: shows `dim` (a full-screen shade
// drawn under the panels, which also keeps presses off the game) while one of `panels` shows.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/type_builder_fwd.h"

class PanelDimmer : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<PanelDimmer>& b);

    engine::Ref<engine::Object> dim;
    std::vector<engine::Ref<engine::Object>> panels;

    bool AnyPanelShown() const;

    void OnStart() override { Refresh(); }
    // After every update, so a panel opened this frame is dimmed in the same picture.
    void OnLateUpdate() override { Refresh(); }

private:
    void Refresh();
};
