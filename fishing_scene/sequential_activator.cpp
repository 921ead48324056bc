#include "fishing_scene/sequential_activator.h"

// The full catch sequence lands with the fishing level; until then these keep the fishing core's
// calls well-defined.
void SequentialActivator::OnStart() { instance = engine::Ref<SequentialActivator>(this); }
void SequentialActivator::ActivateNextObject() {}
void SequentialActivator::FinishFishing() {}
void SequentialActivator::ResetToInitialState() {}
