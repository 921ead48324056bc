#pragma once
// Registers the angler's walk, its follow and first-person cameras, hand IK and interaction, so
// scenes can hold them and scenarios can read them by name.
void RegisterAnglerTypes();
