#pragma once
// The level play manager: runs one level as a mission. Other components report outcomes through
// OnLevelComplete and OnLevelFail after a live test on `instance`.
#include "engine/component.h"
#include "engine/handle.h"

class gameManager : public engine::Component {
public:
    static inline engine::Ref<gameManager> instance;

    void OnLevelComplete();
    void OnLevelFail();

    void OnStart() override;
};
