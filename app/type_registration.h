#pragma once
// Every engine and game component type, registered once per process before the first scene loads.
namespace app {
void EnsureTypesRegistered();
}
