#pragma once
// Writes "Level " and the level being played (counted from 1) on its object's text before its
// first frame; without a level play manager in the scene the text stays as authored.
#include "engine/core/component.h"
#include "engine/core/type_builder_fwd.h"

class LevelBanner : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<LevelBanner>& b);

    void OnStart() override;
};
