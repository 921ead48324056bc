// Reading world poses: 1,000 objects six levels deep, when nothing moved and when their common
// ancestor moved before each sweep.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/runtime/world.h"

namespace {

using namespace engine;

constexpr int kRoots = 10;
constexpr int kLeavesPerChain = 100;  // 10 chains of five ancestors, 100 leaves under each

// Each ancestor is offset, turned and scaled, so composing the pose does real work.
std::vector<Object*> BuildDeepLeaves(World& world, std::vector<Object*>& roots) {
    std::vector<Object*> leaves;
    for (int r = 0; r < kRoots; ++r) {
        Object* node = world.CreateObject("root");
        roots.push_back(node);
        for (int level = 1; level < 5; ++level) {
            Object* child = world.CreateObject("level", node);
            child->transform().SetLocalPosition({1.0f, 0.5f * level, -0.25f});
            child->transform().SetLocalEulerAngles({10.0f * level, 5.0f, 0.0f});
            child->transform().SetLocalScale({1.1f, 1.0f, 0.9f});
            node = child;
        }
        for (int i = 0; i < kLeavesPerChain; ++i) {
            Object* leaf = world.CreateObject("leaf", node);
            leaf->transform().SetLocalPosition({0.01f * i, 1.0f, 2.0f});
            leaves.push_back(leaf);
        }
    }
    return leaves;
}

void ReportPerRead(benchmark::State& state, size_t reads) {
    state.counters["ns_per_read"] =
        benchmark::Counter(static_cast<double>(state.iterations() * reads),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_TransformWorldPositionDeepUnmoved(benchmark::State& state) {
    World world;
    std::vector<Object*> roots;
    const std::vector<Object*> leaves = BuildDeepLeaves(world, roots);
    for (auto _ : state) {
        for (Object* leaf : leaves) benchmark::DoNotOptimize(leaf->transform().position());
    }
    ReportPerRead(state, leaves.size());
}

// Every sweep follows a move of each root, so each chain is composed afresh once.
void BM_TransformWorldPositionDeepRootMoved(benchmark::State& state) {
    World world;
    std::vector<Object*> roots;
    const std::vector<Object*> leaves = BuildDeepLeaves(world, roots);
    float x = 0;
    for (auto _ : state) {
        x += 0.001f;
        for (Object* root : roots) root->transform().SetLocalPosition({x, 0, 0});
        for (Object* leaf : leaves) benchmark::DoNotOptimize(leaf->transform().position());
    }
    ReportPerRead(state, leaves.size());
}

}  // namespace

BENCHMARK(BM_TransformWorldPositionDeepUnmoved);
BENCHMARK(BM_TransformWorldPositionDeepRootMoved);
