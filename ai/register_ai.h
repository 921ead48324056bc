#pragma once
// Registers the lakeside's creatures and people: chasers, lookers, way-point walkers, enemy health
// and on-screen markers, and (through RegisterAnimalTypes) the animals' own brains.
void RegisterAiTypes();
