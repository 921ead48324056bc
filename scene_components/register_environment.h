#pragma once
// Registers the environment and visual effect components, their enumerations and the two
// level-failing state behaviours.
void RegisterEnvironmentTypes();
