#pragma once
// The tension meter with its green zone and combo count. Reached through `instance`.
#include "engine/component.h"
#include "engine/handle.h"

class ImageFillController : public engine::Component {
public:
    static inline engine::Ref<ImageFillController> instance;

    bool moveChildImage = false;
    int comboValue = 0;

    void OnStart() override;
};
