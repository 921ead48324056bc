/*
 * Holds the one current host and resolves entity ids through its table; without a host, lookups
 * give null.
 */
#include "engine/core/object_host.h"

namespace engine {
namespace {
ObjectHost* g_host = nullptr;
}

namespace detail {
Entity* LookupEntity(EntityId id) {
    if (!id || !g_host) return nullptr;
    return g_host->entities().Lookup(id);
}
}  // namespace detail

ObjectHost* ObjectHost::Current() {
    return g_host;
}

void ObjectHost::SetCurrent(ObjectHost* host) {
    g_host = host;
}

}  // namespace engine
