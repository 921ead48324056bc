#pragma once
// Marks the object that hears (the main camera). The listener's volume and pause are per world
// and live in the AudioService; scenes carry this component so their layout reads as authored.
#include "engine/core/component.h"

namespace engine {

class AudioListener final : public Component {};

}  // namespace engine
