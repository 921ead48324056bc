// Feeds arbitrary bytes to the scene reader: it must refuse bad documents with an error line,
// never crash, leak or leave staged objects behind.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/content/content_loader.h"
#include "engine/core/log.h"
#include "app/type_registration.h"
#include "engine/runtime/world.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    app::EnsureTypesRegistered();
    engine::CapturingLog quiet;
    static engine::World world;
    world.MakeCurrent();
    const std::string text(reinterpret_cast<const char*>(data), size);
    nlohmann::json doc;
    std::string error;
    if (!engine::ParseJsonText(text, "fuzz.json", doc, error)) return 0;
    engine::SceneReadResult result = world.content().ReadDocument(doc, "fuzz.json");
    if (result.ok) {
        std::vector<engine::Ref<engine::Object>> roots(result.roots.begin(), result.roots.end());
        world.WakeStaged(result.roots);
        world.Step();
        for (auto& root : roots) world.Destroy(root.Get());
        world.Step();
    }
    return 0;
}
