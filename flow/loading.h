#pragma once
// The loading screen of the menu scenes: shows its panel (with the online picture and the
// banner), waits 2 seconds plus the given time and loads a scene by build index. Callers reach
// the screen through LoadThroughLoadingScreen, which loads at once when no screen is live.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/type_builder_fwd.h"

namespace engine {
class Image;
struct Sprite;
}  // namespace engine

class Loading : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<Loading>& b);

    engine::Ref<engine::Object> LoadingObj;
    engine::Ref<engine::Image> LoadingTitile;
    std::shared_ptr<engine::Sprite> LoadingAd;
    // The loading screen created last; empty once its scene is gone.
    static inline engine::Ref<Loading> instance;

    void LoadingScreen(int SceneNum, float TimeToLoad);

    void OnCreate() override;
    void OnDestroy() override;

private:
    engine::Routine LoadingWait(int SceneNum, float TimeToLoad);
    void SetLoadingText();
};

// Online (carrier data or local network), `title` shows `picture` at its native size; offline
// it keeps the picture the scene gave it.
void ShowOnlinePicture(engine::World& world, engine::Image* title,
                       const std::shared_ptr<engine::Sprite>& picture);

// Through the live loading screen, or straight to the build index when the scene has none.
void LoadThroughLoadingScreen(engine::World& world, int SceneNum, float TimeToLoad);
