#pragma once
// Reading start values and writing eased values, per tween kind.
#include "engine/tween/tween_record.h"

namespace engine {

class Object;
class Random;

namespace tween_values {

// Reads the target's current value and fixes the span the tween covers.
void Capture(TweenRecord& record, Object& object, Random& random);
// Writes the value at eased progress s (0 the start, 1 the end; may overshoot).
void Apply(TweenRecord& record, Object& object, float s);
// Moves the span on by `loops` whole loops, for incremental loops.
void ShiftSpan(TweenRecord& record, int loops);

}  // namespace tween_values
}  // namespace engine
