#pragma once
// Markers the scene editor uses to lay out fields; they only keep their arguments.
#include <string>

namespace Reelcraft::CustomAttribute {

struct AddButtonAttribute {
    std::string _buttonLabel;
    std::string _boolProperty;
};

struct BetterHeaderAttribute {
    std::string _headerText;
    int _fontSize = 0;
};

struct ShowVariableAttribute {
    std::string _boolProperty;
};

}  // namespace Reelcraft::CustomAttribute
