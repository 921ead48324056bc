#pragma once
// The tag names scene code compares against, in one place per scene. `instance` is the last one
// created.
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder_fwd.h"

class TagManager : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<TagManager>& b);

    static inline engine::Ref<TagManager> instance;

    std::string Player = "Player";
    std::string PlayerCollider = "PlayerCollider";
    std::string Park = "Park";
    std::string GameOver = "GameOver";

    void OnCreate() override;
    void OnDestroy() override;
};
