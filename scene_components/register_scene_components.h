#pragma once
// The small scene components that scenes combine (interface aids and the like).
void RegisterSceneComponentTypes();
