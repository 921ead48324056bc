#pragma once
// The coin run on the player: coins add to the stored coins, keys and checkpoints light, a finish
// trigger completes the level, and a fail trigger takes one of three lives (respawning at the last
// checkpoint) before it fails the level.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/type_builder_fwd.h"

namespace engine {
class AudioSource;
class Text;
class Transform;
}  // namespace engine

class GameController : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<GameController>& b);

    static constexpr float kCoinJumpHeight = 2.0f;
    static constexpr float kCoinJumpSeconds = 0.35f;
    static constexpr float kCoinSpinRate = 400.0f;

    engine::Ref<engine::AudioSource> CoinSFX;
    engine::Ref<engine::AudioSource> CP;
    int LifeCount = 0;
    engine::Ref<engine::Object> SpawnPoint;

private:
    bool IsCompleted = false;

public:
    engine::Ref<engine::Text> CoinText;
    int CoinCount = 0;
    std::vector<engine::Ref<engine::Object>> ballLifeCount;

    void OnStart() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    bool warnedLifeIcon = false;
    bool warnedNoSpawnPoint = false;
    bool warnedChildren = false;

    void PickCoin(engine::Object& coin);
    void LightKey(engine::Object& key);
    void Complete(engine::Object& finish);
    void LoseLife();
    void ReachCheckpoint(engine::Object& checkpoint);
    void ShowCoins();
    void Play(const engine::Ref<engine::AudioSource>& source);
    // A piece of content the coin run needs is missing: say so once per kind.
    void WarnOnce(bool& warned, const char* what);
};
