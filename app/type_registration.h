#pragma once
// Every engine, demo and game type, registered once per process before the first scene loads;
// a refused registration (a name or a type taken twice) stops the process with status 1.
namespace app {
void EnsureTypesRegistered();
}
