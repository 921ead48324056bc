#include "engine/register_engine.h"

namespace engine {

void RegisterEngineTypes() {}

}  // namespace engine
