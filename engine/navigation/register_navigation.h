#pragma once

namespace engine {

void RegisterNavigationTypes();

}  // namespace engine
