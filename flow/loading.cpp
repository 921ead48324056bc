/*
 * Changes scenes after a delay: LoadThroughLoadingScreen passes the build index to the live
 * Loading, whose routine shows the panel, waits and then loads. OnCreate and OnDestroy maintain
 * the shared handle through which that function finds it. The picture rule is a free function
 * because ModeSelection, which has its own loading panel, applies it too.
 */
#include "flow/loading.h"

#include "ads/mob_ads_network.h"
#include "engine/core/registry.h"
#include "engine/runtime/world.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "flow/scene_helpers.h"

void ShowOnlinePicture(engine::World& world, engine::Image* title,
                       const std::shared_ptr<engine::Sprite>& picture) {
    if (!world.platform().IsOnline() || !title) return;
    title->sprite = picture;
    title->SetNativeSize();
}

void LoadThroughLoadingScreen(engine::World& world, int SceneNum, float TimeToLoad) {
    if (Loading* loading = Loading::instance.Get())
        loading->LoadingScreen(SceneNum, TimeToLoad);
    else
        world.LoadScene(SceneNum);
}

void Loading::OnCreate() {
    // No duplicate check: the loading screen created last is the one in use.
    instance = this;
}

void Loading::OnDestroy() {
    // A newer screen may already have taken the handle; when the older one is destroyed later, it
    // must not empty it.
    if (instance.Get() == this) instance.Reset();
}

void Loading::LoadingScreen(int SceneNum, float TimeToLoad) {
    StartRoutine(LoadingWait(SceneNum, TimeToLoad));
}

void Loading::SetLoadingText() {
    ShowOnlinePicture(world(), LoadingTitile.Get(), LoadingAd);
}

engine::Routine Loading::LoadingWait(int SceneNum, float TimeToLoad) {
    menu_steps::SetActive(LoadingObj, true);
    SetLoadingText();
    if (MobAdsNetwork* ads = MobAdsNetwork::instance.Get()) ads->ShowBanner();
    co_await engine::WaitSeconds{2.0f};
    // This adds to the fixed wait: a TimeToLoad of 5 loads the scene about 7 seconds after the
    // start.
    co_await engine::WaitSeconds{TimeToLoad};
    world().LoadScene(SceneNum);
}

void Loading::Describe(engine::TypeBuilder<Loading>& b) {
    REELCRAFT_FIELD(b, LoadingObj);
    REELCRAFT_FIELD(b, LoadingTitile);
    REELCRAFT_FIELD(b, LoadingAd);
    b.Operation("LoadingScreen", &Loading::LoadingScreen);
}
