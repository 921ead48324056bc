/*
 * Reacts to trigger contacts on the player by tag. OnTriggerEnter dispatches the touched object to
 * one handler; coins go through the settings store, and the end of the level through gameManager.
 * ReachCheckpoint leaves the respawn place in `SpawnPoint`, which LoseLife reads later. Handlers
 * switch off the touched collider so that one object counts once; the fail trigger keeps its
 * collider, since it may be hit once per life.
 */
#include "flow/game_controller.h"

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/runtime/world.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/text.h"
#include "flow/game_manager.h"
#include "flow/progress_keys.h"
#include "flow/scene_helpers.h"
#include "scene_components/auto_move_and_rotate.h"

namespace {

// Out of range gives null, so content built with fewer children leads to a warning at the callers
// rather than a bad access.
engine::Object* ChildAt(const engine::Object& parent, size_t index) {
    const auto& children = parent.children();
    return index < children.size() ? children[index] : nullptr;
}

}  // namespace

void GameController::OnStart() {
    LifeCount = 3;
    CoinCount = world().settings().GetInt(ProgressKeys::kCash);
    ShowCoins();
}

void GameController::OnTriggerEnter(engine::Collider& other) {
    engine::Object& touched = other.object();
    if (touched.CompareTag("Coin")) {
        PickCoin(touched);
    } else if (touched.CompareTag("Key")) {
        LightKey(touched);
    } else if (touched.CompareTag("LevelComplete")) {
        Complete(touched);
    } else if (touched.CompareTag("LevelFail")) {
        if (!IsCompleted) LoseLife();
    } else if (touched.CompareTag("SpawnPoint")) {
        ReachCheckpoint(touched);
    }
}

void GameController::PickCoin(engine::Object& coin) {
    // The coin keeps no collider while it jumps, so leaving and re-entering the player cannot
    // count it again.
    if (engine::Collider* collider = coin.GetComponent<engine::Collider>())
        collider->SetEnabled(false);
    coin.SetParent(&object());
    if (AutoMoveAndRotate* spin = coin.GetComponent<AutoMoveAndRotate>())
        spin->rotateDegreesPerSecond = {0, kCoinSpinRate, 0};
    Play(CoinSFX);
    engine::Settings& store = world().settings();
    // Counts on from the store rather than from CoinCount, so coins added to it elsewhere during
    // the run are kept.
    store.SetInt(ProgressKeys::kCash, store.GetInt(ProgressKeys::kCash) + 1);
    CoinCount = store.GetInt(ProgressKeys::kCash);
    ShowCoins();
    // The callback runs after the 0.35 second jump, so it captures a handle; the plain reference
    // would dangle if the coin were destroyed before then.
    const engine::Ref<engine::Object> coinRef(&coin);
    engine::DoJump(coin.transform(), transform().position(), kCoinJumpHeight, 1, kCoinJumpSeconds)
        .OnComplete([coinRef] { menu_steps::SetActive(coinRef, false); });
}

void GameController::LightKey(engine::Object& key) {
    if (engine::Collider* collider = key.GetComponent<engine::Collider>())
        collider->SetEnabled(false);
    // For a key, child 0 is the lit look and child 1 the unlit one; both must exist or neither is
    // changed.
    engine::Object* lit = ChildAt(key, 0);
    engine::Object* unlit = ChildAt(key, 1);
    if (lit && unlit) {
        lit->SetActive(true);
        unlit->SetActive(false);
    } else {
        WarnOnce(warnedChildren, "a key or checkpoint lacks the children it lights");
    }
    Play(CP);
}

void GameController::Complete(engine::Object& finish) {
    if (engine::Collider* collider = finish.GetComponent<engine::Collider>())
        collider->SetEnabled(false);
    // Set before the manager is told, so a fail trigger touched from now on is ignored.
    IsCompleted = true;
    if (gameManager* manager = gameManager::instance.Get()) manager->OnLevelComplete();
}

// Three lives: the first touch makes LifeCount 2 and hides icon 2, the second makes it 1 and hides
// icon 1, and the third fails the level with LifeCount still 1 and icon 0 untouched.
void GameController::LoseLife() {
    if (LifeCount <= 1) {
        if (gameManager* manager = gameManager::instance.Get()) manager->OnLevelFail();
        return;
    }
    --LifeCount;
    const size_t icon = static_cast<size_t>(LifeCount);  // the old count minus 1
    if (icon < ballLifeCount.size() && ballLifeCount[icon].Get())
        ballLifeCount[icon].Get()->SetActive(false);
    else
        WarnOnce(warnedLifeIcon, "a life icon is missing");
    if (engine::Object* spawn = SpawnPoint.Get()) {
        transform().SetPosition(spawn->transform().position());
        transform().SetLocalRotation(spawn->transform().rotation());
        // Child 0 of the checkpoint is a pad; its box collider is switched back on and its first
        // child hidden on each respawn.
        engine::Object* pad = ChildAt(*spawn, 0);
        engine::BoxCollider* box = pad ? pad->GetComponent<engine::BoxCollider>() : nullptr;
        engine::Object* padChild = pad ? ChildAt(*pad, 0) : nullptr;
        if (box) box->SetEnabled(true);
        if (padChild) padChild->SetActive(false);
        if (!box || !padChild)
            WarnOnce(warnedChildren, "a key or checkpoint lacks the children it lights");
    } else {
        WarnOnce(warnedNoSpawnPoint, "no checkpoint reached yet; the player stays where it is");
    }
    Play(CP);
}

void GameController::ReachCheckpoint(engine::Object& checkpoint) {
    // The latest checkpoint touched wins, whatever its place in the level.
    SpawnPoint = &checkpoint;
    if (engine::Collider* collider = checkpoint.GetComponent<engine::Collider>())
        collider->SetEnabled(false);
    // Here child 1 is the one switched on, unlike a key, where it is switched off.
    if (engine::Object* marker = ChildAt(checkpoint, 1))
        marker->SetActive(true);
    else
        WarnOnce(warnedChildren, "a key or checkpoint lacks the children it lights");
    Play(CP);
}

void GameController::ShowCoins() {
    if (engine::Text* text = CoinText.Get()) text->SetText(std::to_string(CoinCount));
}

void GameController::Play(const engine::Ref<engine::AudioSource>& source) {
    if (engine::AudioSource* s = source.Get()) s->Play();
}

void GameController::WarnOnce(bool& warned, const char* what) {
    // The caller passes the flag of its kind; keys and checkpoints share `warnedChildren`, so the
    // first of them to lack children is logged and later ones are not.
    if (warned) return;
    warned = true;
    engine::LogWarning(std::string("GameController on '") + object().name() + "': " + what);
}

void GameController::Describe(engine::TypeBuilder<GameController>& b) {
    REELCRAFT_FIELD(b, CoinSFX);
    REELCRAFT_FIELD(b, CP);
    b.State("LifeCount", &GameController::LifeCount);
    b.State("SpawnPoint", &GameController::SpawnPoint);
    b.State("IsCompleted", &GameController::IsCompleted);
    REELCRAFT_FIELD(b, CoinText);
    b.State("CoinCount", &GameController::CoinCount);
    REELCRAFT_FIELD(b, ballLifeCount);
}
