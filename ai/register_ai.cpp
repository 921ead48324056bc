#include "ai/register_ai.h"

#include "ai/register_animals.h"
#include "engine/core/registry.h"

void RegisterAiTypes() {
    RegisterAnimalTypes();
}
