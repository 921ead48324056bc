#pragma once
// Registers the user-interface component and asset types so scenes can hold them.
namespace engine {
void RegisterUiTypes();
}
