#pragma once
// Makes a bite impossible to miss, on the float template: when a fish takes this float the
// visible float dips under twice, a splash of particles bursts from it, the bite cue sounds and
// `onBite` fires (where the scene can hand the cue to its sound manager). Once per float.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/type_builder_fwd.h"

namespace engine {
class AudioSource;
class ParticleSystem;
}  // namespace engine

class BiteCue : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<BiteCue>& b);

    // The part that dips (under the part the float's own bobbing moves).
    engine::Ref<engine::Object> dip;
    engine::Ref<engine::ParticleSystem> splash;
    engine::Ref<engine::AudioSource> cue;
    float dipDepth = 0.08f;   // metres
    float dipSeconds = 0.8f;  // both dips
    engine::Event onBite;

    bool bitten() const { return bitten_; }
    // How far the dip part is pulled under `seconds` after the bite: two dips, the second half
    // as deep, back at rest from `dipSeconds` on.
    float DipAt(float seconds) const;

    void OnUpdate() override;

private:
    void Bite();

    bool bitten_ = false;
    float sinceBite_ = 0;
    engine::Vector3 rest_;
};
