#pragma once
// Registers the level flow's types (the level play manager, its level record and play state) so
// scenes can hold them and scenarios can read them. Call after the engine's types.
void RegisterFlowTypes();
