#pragma once
// Registers the angler's components: hand placement on the rod, quitting, and (with the walk)
// movement, cameras and interaction.
void RegisterAnglerTypes();
