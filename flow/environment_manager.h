#pragma once
// The map selection screen: a tapped map is stored as "Environment"; Play goes on to the mode
// selection and Back returns to the main menu, both through the loading screen.
#include "engine/core/component.h"
#include "engine/core/type_builder_fwd.h"

class EnvironmentManager : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<EnvironmentManager>& b);

    void SetEnv(int EnvNum);
    void Play();
    void Back();

    void OnStart() override;
};
