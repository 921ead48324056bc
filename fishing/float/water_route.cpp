#include "fishing/float/water_route.h"

#include <cmath>

#include "engine/physics/physics.h"

namespace Reelcraft::Fishing::Float {

namespace {
constexpr int32_t kNoWay = -1;
// How far above the float the water test starts, and how far down it looks.
constexpr float kWaterProbeLift = 0.25f;
constexpr float kWaterProbeLength = 0.75f;
// A float in a cell cut off by clearance (hard against a wall) looks this many cells around.
constexpr int kSearchCells = 2;
}  // namespace

bool WaterRoute::Serves(const Request& request) const {
    if (steps_.empty()) return false;
    return engine::Distance(request.angler, request_.angler) < kCellSize &&
           std::fabs(request.waterHeight - request_.waterHeight) < kCellSize &&
           request.landingDistance == request_.landingDistance && request.water == request_.water &&
           request.obstacles == request_.obstacles && request.reach <= request_.reach;
}

void WaterRoute::Clear() {
    steps_.clear();
    size_ = 0;
}

void WaterRoute::Build(engine::World& world, const Request& request) {
    request_ = request;
    const int half = static_cast<int>(std::ceil(request.reach / kCellSize));
    size_ = 2 * half + 1;
    origin_ = {request.angler.x - half * kCellSize, request.waterHeight,
               request.angler.z - half * kCellSize};
    steps_.assign(static_cast<size_t>(size_) * static_cast<size_t>(size_), kNoWay);
    frontier_.clear();

    // Open water: water below, nothing solid within the clearance. Cells within landing distance
    // are where every route ends.
    std::vector<bool> open(steps_.size(), false);
    for (int z = 0; z < size_; ++z) {
        for (int x = 0; x < size_; ++x) {
            const engine::Vector3 c = Centre(x, z);
            const bool water = engine::Physics::Raycast(
                world, c + engine::Vector3::Up() * kWaterProbeLift, engine::Vector3::Down(),
                kWaterProbeLength, request.water, nullptr, engine::QueryTriggers::Ignore);
            if (!water) continue;
            if (engine::Physics::CheckSphere(world, c, kClearance, request.obstacles,
                                             engine::QueryTriggers::Ignore))
                continue;
            const int index = z * size_ + x;
            open[index] = true;
            if (engine::Distance(c, request.angler) <= request.landingDistance - kCellSize * 0.5f) {
                steps_[index] = 0;
                frontier_.push_back(index);
            }
        }
    }

    // Breadth first from the landing water; a diagonal step needs both its sides open, so no
    // route cuts a corner.
    for (size_t head = 0; head < frontier_.size(); ++head) {
        const int index = frontier_[head];
        const int x = index % size_;
        const int z = index / size_;
        for (int dz = -1; dz <= 1; ++dz) {
            for (int dx = -1; dx <= 1; ++dx) {
                if (dx == 0 && dz == 0) continue;
                const int nx = x + dx;
                const int nz = z + dz;
                if (nx < 0 || nz < 0 || nx >= size_ || nz >= size_) continue;
                const int next = nz * size_ + nx;
                if (!open[next] || steps_[next] != kNoWay) continue;
                if (dx != 0 && dz != 0 && (!open[z * size_ + nx] || !open[nz * size_ + x]))
                    continue;
                steps_[next] = steps_[index] + 1;
                frontier_.push_back(next);
            }
        }
    }
}

bool WaterRoute::Cell(engine::Vector3 position, int& x, int& z) const {
    x = static_cast<int>(std::floor((position.x - origin_.x) / kCellSize + 0.5f));
    z = static_cast<int>(std::floor((position.z - origin_.z) / kCellSize + 0.5f));
    return x >= 0 && z >= 0 && x < size_ && z < size_;
}

engine::Vector3 WaterRoute::Centre(int x, int z) const {
    return {origin_.x + x * kCellSize, origin_.y, origin_.z + z * kCellSize};
}

int32_t WaterRoute::At(int x, int z) const {
    if (x < 0 || z < 0 || x >= size_ || z >= size_) return kNoWay;
    return steps_[z * size_ + x];
}

int WaterRoute::StepsFrom(engine::Vector3 position) const {
    int x = 0;
    int z = 0;
    if (!Cell(position, x, z)) return kNoWay;
    return At(x, z);
}

engine::Vector3 WaterRoute::Direction(engine::Vector3 position) const {
    int x = 0;
    int z = 0;
    if (steps_.empty() || !Cell(position, x, z)) return engine::Vector3::Zero();
    // The lowest cell around: the next step downhill, or, for a float pressed against a wall,
    // the way back into open water.
    const int range = At(x, z) == kNoWay ? kSearchCells : 1;
    int bestX = x;
    int bestZ = z;
    int32_t best = At(x, z);
    for (int dz = -range; dz <= range; ++dz) {
        for (int dx = -range; dx <= range; ++dx) {
            const int32_t steps = At(x + dx, z + dz);
            if (steps == kNoWay || (best != kNoWay && steps >= best)) continue;
            best = steps;
            bestX = x + dx;
            bestZ = z + dz;
        }
    }
    if (best == kNoWay || (bestX == x && bestZ == z)) return engine::Vector3::Zero();
    const engine::Vector3 towards = Centre(bestX, bestZ) - position;
    return engine::Vector3{towards.x, 0, towards.z}.Normalized();
}

}  // namespace Reelcraft::Fishing::Float
