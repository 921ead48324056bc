// Kept layouts: a rect is laid out again only when its own inputs, its parent's layout or the
// screen changed, and every read (hit test, drawing, screen rect) sees the change at once.
#include "engine/ui/ui_service.h"
#include "engine/ui/ui_test_support.h"

namespace engine {
namespace {

using uitest::Screen;

class LayoutCache : public uitest::UiWorld {
protected:
    RectTransform* Rt(Object* o) { return o->GetComponent<RectTransform>(); }

    // What the windowed player's drawing does each frame: lay out every visible rect.
    void DrawWalk() {
        UiService::Of(world).VisitDrawOrder([](const UiDrawItem&) {});
    }
};

TEST_F(LayoutCache, AnUntouchedTreeIsLaidOutOnceWhateverReadsIt) {
    Object* panel = Box(canvasObject, "Panel", {100, 0}, {400, 200});
    Image* item = AddImage(panel, "Item", {0, 0}, {100, 50});
    // An object without a rect transform passes the panel's layout through to its child.
    Object* group = world.CreateObject("Group", panel);
    Object* deep = Box(group, "Deep", {10, 10}, {20, 20});
    RectTransform* loose = world.CreateObject("Loose")->AddComponent<RectTransform>();

    DrawWalk();
    for (int frame = 0; frame < 3; ++frame) {
        MouseClick(Screen(100, 0));
        DrawWalk();
        EXPECT_EQ(UiService::Of(world).Raycast(Screen(100, 0)), &item->object());
        // Panel pivot at (740, 360); the item is centred on it, the deep box 10 units up-right.
        EXPECT_EQ(Rt(&item->object())->screenRect(), Rect(690, 335, 100, 50));
        EXPECT_EQ(Rt(deep)->screenRect(), Rect(740, 360, 20, 20));
        EXPECT_EQ(loose->screenRect(), Rect(590, 310, 100, 100));
    }
    for (RectTransform* rt : {Rt(panel), Rt(&item->object()), Rt(deep), loose})
        EXPECT_EQ(rt->layoutComputes(), 1u) << rt->object().name();
}

TEST_F(LayoutCache, ARectNeverShownIsLaidOutWhenReadAndKeptOnceShown) {
    Object* hidden = Box(canvasObject, "Hidden", {-300, 0}, {200, 100});
    hidden->SetActive(false);
    // Added under a hidden panel, the tip has not been created yet; screen readers still ask.
    Object* tip = Box(hidden, "Tip", {0, 20}, {50, 20});
    ASSERT_EQ(UiService::Of(world).Node(*tip), nullptr);
    EXPECT_EQ(Rt(tip)->screenRect(), Rect(315, 370, 50, 20));

    hidden->SetActive(true);
    DrawWalk();
    EXPECT_EQ(Rt(tip)->screenRect(), Rect(315, 370, 50, 20));
    EXPECT_EQ(Rt(tip)->layoutComputes(), 1u);
}

struct InputChange {
    const char* name;
    void (*change)(RectTransform& item, Object& canvas);
    Rect expectedScreen;
};

TEST_F(LayoutCache, AChangedInputRelaysThatRectAndItsChildrenOnly) {
    // The panel's pivot sits at (740, 360); the item, 100 x 50, is centred on it.
    const InputChange cases[] = {
        {"anchored position",
         [](RectTransform& r, Object&) {
             r.anchoredPosition = {10, 20};
         },
         {700, 355, 100, 50}},
        {"size delta",
         [](RectTransform& r, Object&) {
             r.sizeDelta = {60, 30};
         },
         {710, 345, 60, 30}},
        {"pivot at the corner",
         [](RectTransform& r, Object&) {
             r.pivot = {0, 0};
         },
         {740, 360, 100, 50}},
        {"anchored at the panel's bottom-left",
         [](RectTransform& r, Object&) {
             r.anchorMin = r.anchorMax = {0, 0};
         },
         {490, 235, 100, 50}},
        // Anchors spanning the panel's top-right quarter (200 x 100) add to the size delta.
        {"anchor max at the top-right",
         [](RectTransform& r, Object&) {
             r.anchorMax = {1, 1};
         },
         {690, 335, 300, 150}},
        {"local scale",
         [](RectTransform& r, Object&) {
             r.object().transform().SetLocalScale({2, 3, 1});
         },
         {640, 285, 200, 150}},
        {"moved onto the canvas",
         [](RectTransform& r, Object& canvas) { r.object().SetParent(&canvas, false); },
         {590, 335, 100, 50}},
    };
    for (const InputChange& c : cases) {
        SCOPED_TRACE(c.name);
        Object* panel = Box(canvasObject, "Panel", {100, 0}, {400, 200});
        Object* sibling = Box(panel, "Sibling", {-150, 0}, {50, 50});
        Object* item = &AddImage(panel, "Item", {0, 0}, {100, 50})->object();
        Object* label = Box(item, "Label", {0, 0}, {40, 10});
        DrawWalk();

        c.change(*Rt(item), *canvasObject);
        // The hit test walks the tree, the screen rect reads up the parents: both see the change.
        EXPECT_EQ(UiService::Of(world).Raycast(c.expectedScreen.center()), item);
        EXPECT_EQ(Rt(item)->screenRect(), c.expectedScreen);
        DrawWalk();
        EXPECT_EQ(Rt(item)->layoutComputes(), 2u);
        EXPECT_EQ(Rt(label)->layoutComputes(), 2u);
        EXPECT_EQ(Rt(panel)->layoutComputes(), 1u);
        EXPECT_EQ(Rt(sibling)->layoutComputes(), 1u);
        world.Destroy(panel);
        if (!item->IsDestroyed()) world.Destroy(item);
        world.Step();
    }
}

TEST_F(LayoutCache, AResizedParentRelaysItsChildrenAndStopsWhereNothingMoved) {
    Object* panel = Box(canvasObject, "Panel", {100, 0}, {400, 200});
    // Stretched with a 10-unit margin on each side.
    Object* bar = Box(panel, "Bar", {0, 0}, {-20, -20});
    Rt(bar)->anchorMin = {0, 0};
    Rt(bar)->anchorMax = {1, 1};
    Object* badge = Box(panel, "Badge", {0, 0}, {30, 30});
    Object* badgeIcon = Box(badge, "Icon", {0, 0}, {10, 10});
    DrawWalk();
    EXPECT_EQ(Rt(bar)->screenRect(), Rect(550, 270, 380, 180));

    // Widened about its centre: the stretched bar widens, the centred badge stays put.
    Rt(panel)->sizeDelta = {600, 200};
    DrawWalk();
    EXPECT_EQ(Rt(bar)->screenRect(), Rect(450, 270, 580, 180));
    EXPECT_EQ(Rt(badge)->screenRect(), Rect(725, 345, 30, 30));
    EXPECT_EQ(Rt(panel)->layoutComputes(), 2u);
    EXPECT_EQ(Rt(bar)->layoutComputes(), 2u);
    EXPECT_EQ(Rt(badge)->layoutComputes(), 2u);
    // The badge's layout came out the same, so what hangs below it is not laid out again.
    EXPECT_EQ(Rt(badgeIcon)->layoutComputes(), 1u);
}

TEST_F(LayoutCache, AScreenOrCanvasScaleChangeRelaysWhatLiesUnderIt) {
    Object* panel = Box(canvasObject, "Panel", {100, 0}, {400, 200});
    Object* item = Box(panel, "Item", {0, 0}, {100, 50});
    RectTransform* loose = world.CreateObject("Loose")->AddComponent<RectTransform>();
    DrawWalk();
    EXPECT_EQ(loose->screenRect(), Rect(590, 310, 100, 100));

    // Twice the reference resolution: two pixels per canvas unit, centre at (1280, 720).
    world.platform().screenWidth = 2560;
    world.platform().screenHeight = 1440;
    DrawWalk();
    EXPECT_EQ(Rt(panel)->screenRect(), Rect(1080, 520, 800, 400));
    EXPECT_EQ(Rt(item)->screenRect(), Rect(1380, 670, 200, 100));
    // Outside every canvas a rect lies on the unscaled screen.
    EXPECT_EQ(loose->screenRect(), Rect(1230, 670, 100, 100));
    for (RectTransform* rt : {Rt(panel), Rt(item), loose}) EXPECT_EQ(rt->layoutComputes(), 2u);

    // A quarter of the reference resolution on the canvas: four pixels per unit, for its rects
    // only.
    canvas->referenceResolution = {640, 360};
    DrawWalk();
    EXPECT_EQ(Rt(item)->screenRect(), Rect(1480, 620, 400, 200));
    EXPECT_EQ(loose->screenRect(), Rect(1230, 670, 100, 100));
    EXPECT_EQ(Rt(panel)->layoutComputes(), 3u);
    EXPECT_EQ(Rt(item)->layoutComputes(), 3u);
    EXPECT_EQ(loose->layoutComputes(), 2u);
}

}  // namespace
}  // namespace engine
