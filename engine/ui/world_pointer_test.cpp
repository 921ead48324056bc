// Pointer moments on world objects: a press that misses the interface reaches the first collider
// under it, drags follow while it is held, the release goes to what took the press; a press on
// the interface reaches only the interface.
#include <mutex>
#include <string>

#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_service.h"
#include "engine/ui/ui_test_support.h"
#include "engine/ui/world_pointer.h"

namespace engine {
namespace {

using uitest::Screen;

struct PointerLog : Component {
    std::string moments;
    void OnPointerDown() override { moments += "D"; }
    void OnPointerDrag() override { moments += "d"; }
    void OnPointerUp() override { moments += "U"; }
};

class WorldPointerTest : public uitest::UiWorld {
protected:
    PointerLog* front = nullptr;
    PointerLog* back = nullptr;

    void SetUp() override {
        uitest::UiWorld::SetUp();
        static std::once_flag once;
        std::call_once(once,
                       [] { TypeRegistry().RegisterComponent<PointerLog>("TestPointerLog"); });
        Object* camera = world.CreateObject("Main Camera");
        camera->SetTag(std::string(Camera::kMainCameraTag));
        camera->AddComponent<Camera>();
        camera->transform().SetPosition({0, 0, -10});
        // Two boxes on the camera's axis: the ray meets the nearer one first.
        front = Block("Front", 0);
        back = Block("Back", 5);
        world.Step();
    }
    PointerLog* Block(const char* name, float z) {
        Object* o = world.CreateObject(name);
        o->transform().SetPosition({0, 0, z});
        o->transform().SetLocalScale({4, 4, 1});  // 250 pixels tall at 10 m
        o->AddComponent<BoxCollider>();
        return o->AddComponent<PointerLog>();
    }
};

TEST_F(WorldPointerTest, PressDragAndReleaseReachTheNearestColliderUnderThePointer) {
    MousePress(Screen(0, 0));
    MouseMove(Screen(300, 0));  // off the box: the drag still belongs to it
    MouseMove(Screen(310, 0));
    MouseRelease(Screen(310, 0));
    world.RunFrames(2);
    // The press frame, two drag frames, the release frame.
    EXPECT_EQ(front->moments, "DddU");
    EXPECT_EQ(back->moments, "");
}

TEST_F(WorldPointerTest, APressOnEmptySkyOrOnAHiddenObjectReachesNothing) {
    MouseClick(Screen(400, 0));
    front->object().SetActive(false);
    MouseClick(Screen(0, 0));
    EXPECT_EQ(front->moments, "");
    EXPECT_EQ(back->moments, "DU");  // the front box is gone from the scene: the back one is hit
}

TEST_F(WorldPointerTest, ATouchTakesItsOwnObjectAndLetsGoWhenTheFingerLifts) {
    world.input().SetTouches({{4, Screen(0, 0), {0, 0}, TouchPhase::Began}});
    world.Step();
    EXPECT_EQ(UiService::Of(world).worldPointer().Pressed(4), &front->object());
    world.input().SetTouches({{4, Screen(20, 0), {20, 0}, TouchPhase::Moved}});
    world.Step();
    world.input().SetTouches({{4, Screen(20, 0), {0, 0}, TouchPhase::Ended}});
    world.Step();
    EXPECT_EQ(front->moments, "DdU");
    EXPECT_EQ(UiService::Of(world).worldPointer().Pressed(4), nullptr);
}

TEST_F(WorldPointerTest, APressOnAColliderUnderAnInterfaceElementGoesToTheInterfaceOnly) {
    AddButton(canvasObject, "Over", {0, 0}, {200, 80});
    MouseClick(Screen(10, 10));
    EXPECT_EQ(recorder->calls, 1);
    EXPECT_EQ(front->moments, "");
    // Beside the button the same box takes the press.
    MouseClick(Screen(0, -60));
    EXPECT_EQ(front->moments, "DU");
    EXPECT_EQ(recorder->calls, 1);
}

}  // namespace
}  // namespace engine
