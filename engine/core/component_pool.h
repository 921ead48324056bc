#pragma once
// Where components live: one run of memory per size, so the components of one type sit side by
// side and a moment loop over them streams through memory instead of hopping between objects.
// Freed blocks are reused by the next component of that size; memory is never handed back.
#include <cstddef>

namespace engine::component_pool {

void* Allocate(size_t bytes);
void Free(void* block, size_t bytes);

}  // namespace engine::component_pool
