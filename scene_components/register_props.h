#pragma once
// The props that move, react to hits or track progress, and the trail's guide line.
void RegisterPropTypes();
