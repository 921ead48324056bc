#pragma once
// The level selection screen: the level buttons of the current game mode, usable where the
// level is unlocked (the first always is). A tapped level is stored as "Level_Number" and its
// mode's gameplay scene loads behind the loading panel at once.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/type_builder_fwd.h"

namespace engine {
class Button;
class Image;
struct Sprite;
}  // namespace engine

enum class GamePlayScenes : int32_t { Single = 0, Multiple = 1 };
constexpr int EnumCount(GamePlayScenes) {
    return 2;
}

class levelManager : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<levelManager>& b);

    GamePlayScenes gamePlayScenes = GamePlayScenes::Single;
    // In Multiple mode entry m - 1 belongs to mode m.
    std::vector<engine::Ref<engine::Object>> LevelBtnsContainer;
    engine::Ref<engine::Object> LevelContainer;
    // Button i is level i + 1; child 0 of each is its lock, child 1 its highlight.
    std::vector<engine::Ref<engine::Button>> levelButton;
    engine::Ref<engine::Button> NextBtn;
    engine::Ref<engine::Object> Loading;
    engine::Ref<engine::Image> LoadingTitile;
    std::shared_ptr<engine::Sprite> LoadingAd;

    void levelSetting(int levelNum);
    void NextSceneBtn();
    void BackSceneBtn();

    void OnStart() override;

private:
    // A stored mode with no container of its own: the first is shown and nothing loads.
    bool modeWithoutContainer_ = false;

    void OnContainerSelect();
    void LevelsUnlocking();
    engine::Routine LoadingWait(std::string SceneName, float TimeToLoad);
};
