#pragma once
// The game's own privacy notice: shown once per installation ("Consent" 1 is stored as it
// shows), and again after a failed consent gathering stored 0. Agreeing and declining only
// close it. `IsOnce` keeps two notices of one run from both showing; it lasts one run (a world).
#include <memory>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/type_builder_fwd.h"

struct DeploymentSettings;

class Experience : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<Experience>& b);

    engine::Ref<engine::Object> panel;
    // The privacy page's address.
    std::shared_ptr<DeploymentSettings> Deployment;

    // Whether a notice has shown in this run.
    bool IsOnce() const;

    void experience();
    void I_Agree();
    void Not_Agree();
    void LearnHow();

    void OnStart() override;
};
