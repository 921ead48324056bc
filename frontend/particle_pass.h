#pragma once
// Draws particle systems as round point sprites. The engine keeps only how many particles are
// alive, so their paths are made up here: each flies out in a cone along the emitter's forward
// axis at the start speed and fades over its lifetime.
#include <string>
#include <vector>

#include "frontend/dynamic_mesh.h"
#include "frontend/gl_program.h"

namespace engine {
class World;
class ParticleSystem;
}  // namespace engine

namespace frontend {

struct SceneFrame;

class ParticlePass {
public:
    ParticlePass();

    bool ok() const { return program_.ok(); }
    const std::string& error() const { return program_.error(); }

    void Draw(engine::World& world, const SceneFrame& frame);

private:
    struct PointVertex {
        float position[3];
        float color[4];
        float size;
    };

    void AppendSystem(const engine::ParticleSystem& system, const SceneFrame& frame);

    GlProgram program_;
    DynamicMesh mesh_;
    std::vector<PointVertex> vertices_;
    std::vector<engine::ParticleSystem*> systems_;
};

}  // namespace frontend
