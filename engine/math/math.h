#pragma once
// The engine math module: vectors, quaternions, colours, rectangles, layer masks, curves and
// scalar helpers. See each header for conventions (left-handed, Y up, +Z forward, degrees).
#include "engine/math/color.h"
#include "engine/math/curve.h"
#include "engine/math/layer_mask.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
