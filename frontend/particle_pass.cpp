/*
 * Builds a fresh list of point vertices each frame and draws it in one call. Draw walks the active
 * objects, AppendSystem turns each enabled system's live count into positions, colours and pixel
 * sizes in vertices_, and mesh_ draws the result. No particle is stored between frames: its path
 * follows from its number, its age and the system's settings.
 */
#include "frontend/particle_pass.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "engine/render/particle_system.h"
#include "engine/runtime/world.h"
#include "frontend/gl_profile.h"
#include "frontend/scene_frame.h"
#include "frontend/scene_uniforms.h"
#include "frontend/shader_sources.h"

namespace frontend {
namespace {

using engine::Vector3;

constexpr float kConeDegrees = 25.0f;
constexpr float kMaxPointPixels = 256.0f;

// A fixed scramble of the particle's number, so a particle keeps its path from frame to frame.
float Unit(uint32_t n) {
    n ^= n >> 16;
    n *= 0x7feb352dU;
    n ^= n >> 15;
    n *= 0x846ca68bU;
    n ^= n >> 16;
    // The low 24 bits fit a float exactly, so the result lies in [0, 1) and cannot round up to 1.
    return static_cast<float>(n & 0xffffffU) / static_cast<float>(0x1000000);
}

}  // namespace

ParticlePass::ParticlePass()
    : program_("point", PointVertexShader().c_str(), PointFragmentShader().c_str()),
      mesh_(sizeof(PointVertex), {{0, 3, offsetof(PointVertex, position)},
                                  {1, 4, offsetof(PointVertex, color)},
                                  {2, 1, offsetof(PointVertex, size)}}) {}

void ParticlePass::AppendSystem(const engine::ParticleSystem& system, const SceneFrame& frame) {
    const int count = system.particleCount();
    if (count <= 0) return;
    const engine::ParticleMainModule& m = system.main;
    const engine::Transform& t = system.transform();
    const Vector3 origin = t.position();
    const engine::Quaternion rotation = t.rotation();
    const float rate = m.emissionRate > 0 ? m.emissionRate : 1.0f;
    const float lifetime = m.startLifetime > 0 ? m.startLifetime : 1.0f;
    // Number of the youngest particle. At rate 10 and time 2.35 it is 23, so k = 0 is particle 23
    // and k = 1 is 22. One emission later particle 23 is found at k = 1 and still has the same id.
    const int64_t newest = static_cast<int64_t>(std::floor(system.time() * rate));
    const float coneRadians = kConeDegrees * engine::kDeg2Rad;
    for (int k = 0; k < count; ++k) {
        const float age = engine::Min((static_cast<float>(k) + 0.5f) / rate, lifetime);
        // Early on newest - k can be negative; the cast wraps it to a large but still distinct id.
        const uint32_t id = static_cast<uint32_t>(newest - k);
        // Each particle takes two inputs of its own, one odd and one even: id 5 uses 11 and 12, id
        // 6 uses 13 and 14.
        const float spin = Unit(id * 2 + 1) * 2.0f * engine::kPi;
        // The square root spreads directions evenly over the cone's cross-section instead of
        // crowding its axis: 0.25 gives half the cone angle, 12.5 degrees.
        const float spread = std::sqrt(Unit(id * 2 + 2)) * coneRadians;
        const Vector3 local{std::sin(spread) * std::cos(spin), std::sin(spread) * std::sin(spin),
                            std::cos(spread)};
        const Vector3 p = origin + rotation * local * (m.startSpeed * age);
        const float depth = engine::Dot(p - frame.cameraPosition, frame.cameraForward);
        if (depth <= 0) continue;
        const float pixels = m.startSize / frame.PixelSizeAt(depth);
        // Stays bright for longer than a straight fade: at three quarters of the lifetime the
        // alpha factor is still 0.5.
        const float fade = std::sqrt(engine::Clamp01(1.0f - age / lifetime));
        vertices_.push_back(
            {{p.x, p.y, p.z},
             {m.startColor.r, m.startColor.g, m.startColor.b, m.startColor.a * fade},
             engine::Clamp(pixels, 1.0f, kMaxPointPixels)});
    }
}

void ParticlePass::Draw(engine::World& world, const SceneFrame& frame) {
    if (!ok() || !frame.hasCamera) return;
    vertices_.clear();
    world.ForEachActive([&](engine::Object& object) {
        systems_.clear();
        object.GetComponents(systems_);
        for (const engine::ParticleSystem* system : systems_)
            if (system->enabled()) AppendSystem(*system, frame);
    });
    if (vertices_.empty()) return;
    program_.Use();
    SetSceneUniforms(program_, frame);
    if (!kUseGles) glEnable(GL_PROGRAM_POINT_SIZE);  // always on in GL ES
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // The points are not sorted, so they test against the scene's depth but must not write their
    // own, or a near one could cut out those behind it. The mask has to be turned on again
    // afterwards, since it also blocks clearing the depth buffer.
    glDepthMask(GL_FALSE);
    mesh_.Draw(GL_POINTS, vertices_.data(), vertices_.size());
    glDepthMask(GL_TRUE);
}

}  // namespace frontend
