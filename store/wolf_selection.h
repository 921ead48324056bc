#pragma once
// The rod store: the rods stand side by side and the store camera glides from one to the next as
// the player browses. For the rod in view the screen shows its name, price and three bars, and
// one of buy, watch-a-video or select. Coins are "Cash"; ownership is "BuyItem_<index>"; the
// equipped rod is "EquipedItem". A video can also be watched for `RewardedCoins` coins.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/type_builder_fwd.h"
#include "engine/math/math.h"

namespace engine {
class Button;
class Camera;
class Image;
class Text;
class World;
}  // namespace engine

enum class UnlockScenerio { Reward = 0, Coins = 1 };
constexpr int EnumCount(UnlockScenerio) {
    return 2;
}

enum class SetLoading { yes = 0, no = 1 };
constexpr int EnumCount(SetLoading) {
    return 2;
}

struct SelectedModelCharacteristics {
    static void Describe(engine::TypeBuilder<SelectedModelCharacteristics>& b);

    std::string Name;
    ::UnlockScenerio UnlockScenerio = ::UnlockScenerio::Reward;
    float Speed = 0;
    float Attack = 0;
    float Sense = 0;
    int Price = 0;
    engine::Vector3 itemPos;
};

class WolfSelection : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<WolfSelection>& b);

    using ObjectRef = engine::Ref<engine::Object>;
    using TextRef = engine::Ref<engine::Text>;

    // The overlay has run during this visit from the main menu. It lives for the run, so it is
    // kept by the world: each world (each test, each scenario) starts with it false.
    static bool AdForReturnBtn(engine::World& world);
    static void SetAdForReturnBtn(engine::World& world, bool value);

    static inline engine::Ref<WolfSelection> instance;
    bool useAd = false;
    ObjectRef ShowingAd;
    SetLoading UseLoading = SetLoading::yes;
    int RewardedCoins = 0;
    TextRef totalCashText;
    TextRef PriceText;
    TextRef NameText;
    ObjectRef PriceBar;
    ObjectRef buyButton;
    ObjectRef selectButton;
    ObjectRef WatchVideoBtn;
    ObjectRef NECMessage;
    ObjectRef ConfirmBuy;
    ObjectRef VideoAdNotAvailable;
    ObjectRef CheckInternet;
    ObjectRef PermissionForAd;
    ObjectRef PermissionForCoinsAd;
    ObjectRef youAreRewarded;
    engine::Ref<engine::Button> nextButton;
    engine::Ref<engine::Button> previousButton;
    ObjectRef hud;
    engine::Ref<engine::Camera> StoreCamera;
    engine::Vector3 cameraOffset{0, 1, 0};
    int arrayIndex = 0;
    int Items = 0;
    std::vector<engine::Ref<engine::Image>> specsSlider;
    engine::Ref<engine::Button> Play;
    ObjectRef Loading;
    ObjectRef PlayerCharacter;
    std::vector<SelectedModelCharacteristics> ModelSpecs;

    void Next();
    void Previous();
    void Buy();
    void Yes();
    void No();
    void OKButton();
    void OK_RewardGiven();
    void Select();
    void WatchVideo();
    void WatchVideo_yes();
    void WatchVideo_No();
    void WatchVideo_Coins();
    void WatchVideo_yes_Coins();
    void WatchVideo_No_Coins();
    void Ok_CheckInternet();
    void Ok_VideoAdNotAvailable();
    void Back_Scene();
    void Next_Scene();
    void PlayerAnim(int state);

    void RewardSuccessfull();
    void RewardFailed();
    void RewardSuccessfull_Coins();
    void RewardFailed_Coins();

    // The rods the store can show: `Items`, but never more than `ModelSpecs` describes.
    int ItemCount() const;

    void OnCreate() override;
    void OnDestroy() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    // The rod whose unlock video is asked for; -1 while no unlock video is pending.
    int videoItem_ = -1;

    bool Owned(int item);
    void Obtain(int item);
    void RefreshPanel();
    void UpdateBrowseButtons();
    void ShowCash(bool withPrefix);
    void Click();
    bool Online();
    engine::Routine ShowingAdsDelay();
    engine::Routine LoadingRoutine(std::string scene, float seconds);
};
