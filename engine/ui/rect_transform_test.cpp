// Rect layout: anchors, pivots and sizes inside parents and canvases, the reference-resolution
// scale, and placement at screen points.
#include <cmath>

#include "engine/ui/ui_test_support.h"

namespace engine {
namespace {

using RectTransformLayout = uitest::UiWorld;

// One row of the placement table: the values written to a rect directly under the canvas, and the
// screen rectangle expected from them as left, bottom, width and height in pixels.
struct PlacementCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, position, size;
    Rect expectedScreen;
};

// The expected numbers rest on a 1280 by 720 screen at scale 1. The centred box starts at 640 - 50
// = 590 and 360 - 25 = 335. The top-right one ends 5 pixels inside the corner, so it starts at
// 1280 - 5 - 100 = 1175. The bottom strip takes its width from its anchors and its height from the
// size delta alone.
TEST_F(RectTransformLayout, PlacesByAnchorsPivotAndSize) {
    const PlacementCase cases[] = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 50},
         {590, 335, 100, 50}},
        {"corner anchored, pivot at its corner",
         {0, 0},
         {0, 0},
         {0, 0},
         {10, 20},
         {30, 40},
         {10, 20, 30, 40}},
        {"top-right with pivot top-right",
         {1, 1},
         {1, 1},
         {1, 1},
         {-5, -5},
         {100, 100},
         {1175, 615, 100, 100}},
        {"stretched with 20-unit margins",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-40, -40},
         {20, 20, 1240, 680}},
        {"stretched across the bottom strip",
         {0, 0},
         {1, 0},
         {0.5f, 0},
         {0, 8},
         {0, 60},
         {0, 8, 1280, 60}},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new object for each case, so no field or kept layout carries over from the one before.
        Object* o = world.CreateObject(c.name, canvasObject);
        RectTransform* rt = o->AddComponent<RectTransform>();
        rt->anchorMin = c.anchorMin;
        rt->anchorMax = c.anchorMax;
        rt->pivot = c.pivot;
        rt->anchoredPosition = c.position;
        rt->sizeDelta = c.size;
        EXPECT_EQ(rt->screenRect(), c.expectedScreen);
    }
}

// The panel's left edge is 640 + 100 - 200 = 540 and its bottom edge 360 - 100 = 260. The bar
// spans that bottom edge and is 400 - 20 = 380 wide.
TEST_F(RectTransformLayout, OwnRectIsRelativeToThePivotAndFollowsAStretchedParent) {
    Object* panel = Box(canvasObject, "Panel", {100, 0}, {400, 200});
    RectTransform* bar = Box(panel, "Bar", {0, 0}, {-20, 10})->GetComponent<RectTransform>();
    bar->anchorMin = {0, 0};
    bar->anchorMax = {1, 0};
    bar->pivot = {0, 0};
    EXPECT_EQ(bar->rect(), Rect(0, 0, 380, 10));
    EXPECT_EQ(bar->screenRect(), Rect(540, 260, 380, 10));

    // Layout is on demand: a parent resized after the fact shows at once.
    panel->GetComponent<RectTransform>()->sizeDelta = {600, 200};
    EXPECT_EQ(bar->rect(), Rect(0, 0, 580, 10));

    // With the pivot in the top-right corner the rectangle lies wholly on the negative side, -580
    // to 0 and -10 to 0, and its size is unchanged.
    bar->pivot = {1, 1};
    EXPECT_EQ(bar->rect(), Rect(-580, -10, 580, 10));
}

// The factor goes from the width ratio at match 0 to the height ratio at match 1. For 2560 by 720
// against 1280 by 720 these are 2 and 1, and halfway the test expects their geometric mean, the
// square root of 2, not 1.5.
TEST_F(RectTransformLayout, CanvasScalesTheReferenceResolutionToTheScreen) {
    struct ScaleCase {
        int width, height;
        float match, expected;
    } const cases[] = {
        {1280, 720, 0.5f, 1.0f}, {1920, 1080, 0.5f, 1.5f},           {2560, 720, 0.0f, 2.0f},
        {2560, 720, 1.0f, 1.0f}, {2560, 720, 0.5f, std::sqrt(2.0f)},
    };
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " match " << c.match);
        world.platform().screenWidth = c.width;
        world.platform().screenHeight = c.height;
        canvas->matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas->scaleFactor(), c.expected, 1e-5f);
    }

    world.platform().screenWidth = 1920;
    world.platform().screenHeight = 1080;
    canvas->matchWidthOrHeight = 0.5f;
    RectTransform* box =
        Box(canvasObject, "Box", {100, 0}, {100, 100})->GetComponent<RectTransform>();
    // At 1.5 pixels per unit the offset of 100 becomes 150 pixels and the half size of 50 becomes
    // 75, so the box starts at 1035 across and 465 up.
    EXPECT_EQ(box->screenRect(), Rect(960 + 150 - 75, 540 - 75, 150, 150));
    // Own coordinates stay in canvas units.
    EXPECT_EQ(box->rect(), Rect(-50, -50, 100, 100));
    RectTransform* full = Box(canvasObject, "Full", {0, 0}, {0, 0})->GetComponent<RectTransform>();
    full->anchorMin = {0, 0};
    full->anchorMax = {1, 1};
    EXPECT_EQ(full->screenRect(), Rect(0, 0, 1920, 1080));
    EXPECT_EQ(full->rect().size(), Vector2(1280, 720));
}

// Doubled, the popup covers 400 by 200 pixels about the screen centre (640, 360). The icon
// inherits the factor: its offset of 50 becomes 100 pixels and its size of 20 becomes 40.
TEST_F(RectTransformLayout, LocalScaleScalesAboutThePivotAndIntoChildren) {
    Object* popup = Box(canvasObject, "Popup", {0, 0}, {200, 100});
    popup->transform().SetLocalScale({2, 2, 1});
    RectTransform* icon = Box(popup, "Icon", {50, 0}, {20, 20})->GetComponent<RectTransform>();

    Vector3 corners[4];
    popup->GetComponent<RectTransform>()->GetWorldCorners(corners);
    EXPECT_EQ(corners[0], Vector3(440, 260, 0));  // bottom-left
    EXPECT_EQ(corners[1], Vector3(440, 460, 0));  // top-left
    EXPECT_EQ(corners[2], Vector3(840, 460, 0));  // top-right
    EXPECT_EQ(corners[3], Vector3(840, 260, 0));  // bottom-right
    EXPECT_EQ(icon->screenRect(), Rect(640 + 100 - 20, 360 - 20, 40, 40));
}

TEST_F(RectTransformLayout, SetScreenPositionPutsThePivotOnThePoint) {
    world.platform().screenWidth = 1920;
    world.platform().screenHeight = 1080;
    Object* panel = Box(canvasObject, "Panel", {-200, 100}, {300, 300});
    panel->transform().SetLocalScale({0.5f, 0.5f, 1});
    RectTransform* marker = Box(panel, "Marker", {0, 0}, {10, 10})->GetComponent<RectTransform>();
    // The corner anchor and off-centre pivot join the canvas scale of 1.5 and the panel scale of
    // 0.5, so one unit inside the panel is 0.75 pixels.
    marker->anchorMin = marker->anchorMax = {0, 1};
    marker->pivot = {0.5f, 0};

    marker->SetScreenPosition({1234, 321});
    const Vector2 at = marker->screenPosition();
    // The point is divided by the scale and later multiplied by it again, so the check leaves room
    // for float rounding.
    EXPECT_NEAR(at.x, 1234, 1e-3f);
    EXPECT_NEAR(at.y, 321, 1e-3f);

    marker->SetAnchoredX(7);
    EXPECT_EQ(marker->anchoredPosition.x, 7);
    // A root canvas spans the screen and cannot be placed.
    canvasObject->AddComponent<RectTransform>()->SetScreenPosition({5, 5});
    EXPECT_EQ(canvasObject->GetComponent<RectTransform>()->screenRect(), Rect(0, 0, 1920, 1080));
}

// The offset of 0.2 units gives lower edges at 0.3 pixels; adding 101 * 1.5 and 33 * 1.5 gives the
// upper ones.
TEST_F(RectTransformLayout, PixelAdjustedSizeSnapsScreenEdgesToWholePixels) {
    world.platform().screenWidth = 1920;
    world.platform().screenHeight = 1080;  // 1.5 pixels per unit
    RectTransform* bar = Box(canvasObject, "Bar", {0, 0}, {101, 33})->GetComponent<RectTransform>();
    bar->anchorMin = bar->anchorMax = bar->pivot = {0, 0};
    bar->anchoredPosition = {0.2f, 0.2f};
    // Screen edges 0.3 .. 151.8 and 0.3 .. 49.8 snap to 0 .. 152 and 0 .. 50.
    EXPECT_NEAR(bar->pixelAdjustedWidth(), 152.0f / 1.5f, 1e-4f);
    EXPECT_NEAR(bar->pixelAdjustedHeight(), 50.0f / 1.5f, 1e-4f);
}

// With no canvas above, one unit is one pixel even at this screen size, so the box starts at 960 -
// 5 = 955 and 540 - 5 = 535.
TEST_F(RectTransformLayout, ObjectWithoutCanvasIsLaidOutAgainstTheUnscaledScreen) {
    world.platform().screenWidth = 1920;
    world.platform().screenHeight = 1080;
    Object* loose = world.CreateObject("Loose");
    RectTransform* rt = loose->AddComponent<RectTransform>();
    rt->sizeDelta = {10, 10};
    EXPECT_EQ(rt->screenRect(), Rect(955, 535, 10, 10));
}

}  // namespace
}  // namespace engine
