#pragma once
// The mode selection screen: a tapped mode is stored as "SceneNumber" and highlighted; Play
// leads on to the horse selection behind the screen's own loading panel (whatever the mode);
// Back, or the back key held, goes to the previous scene at once.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/type_builder_fwd.h"

namespace engine {
class Image;
struct Sprite;
}  // namespace engine

class ModeSelection : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<ModeSelection>& b);

    engine::Ref<engine::Object> PlayBtn;
    std::vector<engine::Ref<engine::Object>> ModeBtns;
    engine::Ref<engine::Object> Loading;
    engine::Ref<engine::Image> LoadingTitile;
    std::shared_ptr<engine::Sprite> LoadingAd;

    // Modes count from 1; a number outside the buttons stores nothing.
    void SelectMode(int SelectNum);
    void OnPlayBtn();
    void OnBackBtn();

    void OnUpdate() override;

private:
    void OnBtnClick();
    void LoadingScreen(std::string SceneName, float TimeToLoad);
    void SetLoadingText();
    engine::Routine LoadingWait(std::string SceneName, float TimeToLoad);
};
