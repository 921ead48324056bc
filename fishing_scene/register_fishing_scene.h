#pragma once
// Registers the fishing scene's HUD bars, tension meter and needle, catch sequencer with its
// presentation markers, and countdown, with their fields and operations, so scenes can hold them
// and scenarios can read them by name. The camera's field-of-view easing registers with the
// fishing objects.
void RegisterFishingSceneTypes();
