#pragma once
// The build list (scene names in build-index order), the named physics layers, and the active
// scene. Loads are requested during a frame and applied at its end by the world.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

struct BuildList {
    std::vector<std::string> scenes;       // index -> name; file content/scenes/<name>.json
    std::array<std::string, 32> layers{};  // layer index -> name ("" when unused)
    // Second names a load may use: alias -> listed scene. The loaded scene keeps its own name.
    std::vector<std::pair<std::string, std::string>> aliases;

    int IndexOf(std::string_view scene) const;  // -1 when absent
    // The listed scene a load by `name` means: the aliased scene, else `name` itself.
    std::string_view Resolve(std::string_view name) const;
    int LayerByName(std::string_view layer) const;  // -1 when absent
    // Reads content/build.json; on failure logs one error line naming the file and returns false.
    static bool Read(const std::filesystem::path& file, BuildList& out);
    static BuildList Default();  // only the standard layers, no scenes
};

struct ActiveScene {
    std::string name;
    int buildIndex = -1;
    int serial = 0;  // counts loads, so objects know which scene made them
};

}  // namespace engine
