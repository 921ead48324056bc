#pragma once
// Registers the fishing scene's camera field-of-view easing, HUD bars, tension meter and needle,
// catch sequencer with its presentation markers, and countdown, so scenes can hold them and
// scenarios can read them by name.
void RegisterFishingSceneTypes();
