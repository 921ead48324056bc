#pragma once
// Registers the animals' brains (wandering, grazing, fleeing and their health bookkeeping).
void RegisterAnimalTypes();
