#pragma once
// Watches a balance play frame by frame from the engine's state (the fishing controller, the loot
// it chose, the level play manager, the stored coins) and fills a PlayRecord. It changes nothing
// in the game but the bait, which it puts on the angler each time a level's scene starts.
#include <memory>
#include <string>

#include "app/balance_record.h"
#include "engine/core/handle.h"

namespace engine {
class World;
}
namespace Reelcraft::Fishing {
class FishingSystem;
namespace BaitData {
struct FishingBaitData;
}
}  // namespace Reelcraft::Fishing
class gameManager;

namespace app {

class BalanceObserver {
public:
    // A hooked fish fought for longer than `fightTimeout` game seconds is a soft-lock. `bait`
    // replaces the scene's bait when set.
    BalanceObserver(PlayRecord& record, double fightTimeout,
                    std::shared_ptr<Reelcraft::Fishing::BaitData::FishingBaitData> bait);

    // Before each frame, after the previous one ended.
    void BeforeFrame(engine::World& world);
    bool softLocked() const { return record_.softLock.has_value(); }
    // The play is over; `stuck` says why it stopped short when it did (the bot gave up).
    void Finish(engine::World& world, const std::string& stuck);

private:
    void SceneStarted(engine::World& world);
    void Watch();
    void BiteSeen(Reelcraft::Fishing::FishingSystem& fishing);
    void FightEnded(FightOutcome outcome);
    int TableIndex(const LootTable& table);
    LevelPlay& Level() { return record_.levels.back(); }

    PlayRecord& record_;
    double fightTimeout_;
    std::shared_ptr<Reelcraft::Fishing::BaitData::FishingBaitData> bait_;

    int sceneSerial_ = -1;
    engine::Ref<Reelcraft::Fishing::FishingSystem> fishing_;
    engine::Ref<gameManager> manager_;
    double now_ = 0;
    int levelStartCoins_ = 0;
    double levelStart_ = 0;
    int lastStatus_ = -1;
    bool lineBroken_ = false;

    // The cast under way.
    double onWaterSince_ = -1;
    // The bait as it was before this frame: the loot choice uses it up in the frame it draws.
    std::shared_ptr<Reelcraft::Fishing::BaitData::FishingBaitData> baitBefore_;
    bool fighting_ = false;
    double fightStart_ = 0;
    float lastDistance_ = 0;
};

}  // namespace app
