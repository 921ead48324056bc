#pragma once
// One place that registers every game component type, record, asset and enumeration.
void RegisterGameTypes();
