/*
 * Reads a stored integer under the object's name at start: 0 becomes 1 and the object stays, 1
 * hides it.
 */
#include "flow/demo_btn.h"

#include "engine/core/registry.h"
#include "engine/runtime/world.h"

void DemoBtn::OnStart() {
    engine::Settings& store = world().settings();
    const std::string& key = object().name();
    const int seen = store.GetInt(key);
    if (seen == 0)
        store.SetInt(key, 1);
    else if (seen == 1)
        object().SetActive(false);
}

void DemoBtn::Describe(engine::TypeBuilder<DemoBtn>&) {}
