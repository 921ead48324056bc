#pragma once
// A HUD marker for the object it sits on (the hooked fish): an icon that follows the object's
// screen position, keeps to the screen edges when the object is off to the side or behind the
// camera, shows the distance in metres and a health bar. It shows while a catch is on the line
// and the object is 3 metres away or more, and hides nearer than that or once the fish is in the
// safe hand. Destroying the object that carries it destroys its marker; disabling or destroying
// only the component leaves the marker where it is.
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/template.h"
#include "engine/core/type_builder_fwd.h"
#include "engine/math/math.h"

namespace engine {
class Image;
class Object;
class Text;
}  // namespace engine

class LocationMarker : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<LocationMarker>& b);

    static constexpr float kHideWithin = 3.0f;  // metres from the camera
    static constexpr float kEdgeMargin = 150.0f;
    static constexpr float kTopAllowance = 70.0f;

    engine::Template mapTemplate;
    engine::Vector3 offSet;
    float maxHealth = 0.5f;

    // Run-time state: the created marker and its parts.
    engine::Ref<engine::Image> img;
    engine::Ref<engine::Object> targets;  // the main camera's object
    engine::Ref<engine::Text> Meter;
    engine::Ref<engine::Image> healthFillImage;

    void UpdateHealthFromExternalSource(float externalHealth);

    void OnStart() override;
    void OnEnable() override;
    void OnPhysicsStep() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::Object> marker_;  // the instance this component made
    int shownMetres_ = -1;                // the whole metres the read-out shows
    std::string meterText_;

    void SetUp();
    void SetShown(bool shown);
};
