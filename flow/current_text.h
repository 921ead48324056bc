#pragma once
// Shows one chosen panel of a group (Show) or hides the whole group (Hide), before its first
// frame. The group is the container's children, in order.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/type_builder_fwd.h"

enum class ShowText : int32_t { Show = 0, Hide = 1 };
constexpr int EnumCount(ShowText) {
    return 2;
}

class CurrentText : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<CurrentText>& b);

    ::ShowText ShowText = ::ShowText::Show;
    engine::Ref<engine::Object> TextContainer;
    std::vector<engine::Ref<engine::Object>> TextList;
    int TextNumToShow = 0;

    void OnStart() override;
};
