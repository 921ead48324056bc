#pragma once
// An object template: a stored object tree (content/templates/*.json) that is instantiated at a
// position and rotation. Cheap to copy; the parsed document is shared.
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine {

struct Template {
    std::string path;  // relative to the content folder
    std::shared_ptr<const nlohmann::json> document;
    bool IsSet() const { return document != nullptr; }
};

}  // namespace engine
