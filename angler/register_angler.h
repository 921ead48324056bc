#pragma once
// Registers the angler's walk, its follow and first-person cameras, hand placement on the rod,
// interaction and quitting, so scenes can hold them and scenarios can read them by name.
void RegisterAnglerTypes();
