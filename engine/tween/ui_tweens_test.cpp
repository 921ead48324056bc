#include "engine/tween/ui_tweens.h"

#include <gtest/gtest.h>

#include "engine/tween/tween_service.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/runtime/world.h"

namespace engine {
namespace {

TEST(TweenUi, FadeAndFillReachTheirEndsAndDieWithTheirImage) {
    World world;
    Image* image = world.CreateObject("bar")->AddComponent<Image>();
    image->color = Color::Red();
    DoFade(*image, 0.25f, 0.5f);
    const TweenHandle fill = DoFillAmount(*image, 0.0f, 1.0f).SetEase(Ease::InBack);
    // In back from 1 to 0 over 1 s: the ease is 2.70158 t^3 - 1.70158 t^2. Half way it is
    // -0.0877, a fill of 1.088 that the image holds at 1; at 0.75 s it is 0.1826, a fill of 0.8174.
    world.RunFrames(30);
    EXPECT_EQ(image->color, Color::Red().WithAlpha(0.25f));  // only the alpha moves
    EXPECT_EQ(image->fillAmount(), 1.0f);
    world.RunFrames(15);
    EXPECT_NEAR(image->fillAmount(), 0.8174f, 2e-3f);
    world.Destroy(image);
    EXPECT_FALSE(Tweens(world).IsActive(fill));
    EXPECT_EQ(Tweens(world).activeCount(), 0u);
}

TEST(TweenUi, GroupFadeAndColourTween) {
    World world;
    Object* panel = world.CreateObject("panel");
    CanvasGroup* group = panel->AddComponent<CanvasGroup>();
    Image* image = panel->AddComponent<Image>();
    DoFade(*group, 0.0f, 0.25f);
    DoColor(*image, Color::Blue(), 0.25f);
    world.RunFrames(15);
    EXPECT_EQ(group->alpha, 0.0f);
    EXPECT_EQ(image->color, Color::Blue());
}

}  // namespace
}  // namespace engine
