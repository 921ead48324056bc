#pragma once
// A coarse map of the open water around the angler: each cell knows how many steps it lies from
// the water within landing distance of the angler. A hooked float whose straight pull is blocked
// (a jetty, a rock, a bend of the shore) follows it downhill, so it always gets closer; it is built
// the first time a pull is blocked and kept while the angler stays where it was.
#include <cstdint>
#include <vector>

#include "engine/math/math.h"

namespace engine {
class World;
}

namespace Reelcraft::Fishing::Float {

class WaterRoute {
public:
    static constexpr float kCellSize = 0.5f;
    // Open water keeps this far from anything solid, so the float never grazes a wall.
    static constexpr float kClearance = 0.4f;

    struct Request {
        engine::Vector3 angler;
        float waterHeight = 0;  // the float's height on the water
        float reach = 0;        // metres from the angler the map must cover
        float landingDistance = 0;
        engine::LayerMask water;      // the fishing layers
        engine::LayerMask obstacles;  // what blocks the float
    };

    // Whether a map built for `request` serves it: same angler, landing distance and layers,
    // and it reaches as far.
    bool Serves(const Request& request) const;
    void Build(engine::World& world, const Request& request);
    void Clear();
    bool empty() const { return steps_.empty(); }

    // The level unit direction one cell downhill from `position`; zero when the map has no way
    // from there (off the map, or cut off from the angler).
    engine::Vector3 Direction(engine::Vector3 position) const;
    // Steps from the cell at `position` to the landing water; -1 when there is no way.
    int StepsFrom(engine::Vector3 position) const;

private:
    Request request_;
    int size_ = 0;                // cells along each side
    engine::Vector3 origin_;      // the centre of cell (0, 0)
    std::vector<int32_t> steps_;  // per cell; -1 blocked or cut off
    std::vector<int32_t> frontier_;

    bool Cell(engine::Vector3 position, int& x, int& z) const;
    engine::Vector3 Centre(int x, int z) const;
    int32_t At(int x, int z) const;
};

}  // namespace Reelcraft::Fishing::Float
