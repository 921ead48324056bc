#pragma once
// The user interface of one world: which objects carry UI components, hit-testing in draw
// order, and pointer routing at the start of every frame (frame step 1, after input sampling).
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/world_service.h"
#include "engine/math/math.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/ui_node.h"

namespace engine {

class PointerRouter;
class UiRaycaster;
class World;

// What takes a press that lands on an object: the first enabled selectable, on-screen button or
// on-screen stick on it or an ancestor. At most one of the three is set.
struct UiHandler {
    Selectable* selectable = nullptr;
    OnScreenButton* onScreenButton = nullptr;
    OnScreenStick* onScreenStick = nullptr;
    explicit operator bool() const { return selectable || onScreenButton || onScreenStick; }
};

// One graphic as the windowed player draws it, bottom first.
struct UiDrawItem {
    const Object* object = nullptr;
    const Graphic* graphic = nullptr;
    const Canvas* canvas = nullptr;
    RectLayout layout;
    float alpha = 1.0f;           // canvas groups' combined alpha
    Color tint = Color::White();  // the state colour of a selectable on the same object
};

class UiService final : public WorldService {
public:
    explicit UiService(World& world);
    ~UiService() override;
    static UiService& Of(World& world);

    void Attach(RectTransform& component);
    void Attach(Canvas& component);
    void Attach(CanvasGroup& component);
    void Attach(Graphic& component);
    void Attach(Selectable& component);
    void Attach(OnScreenButton& component);
    void Attach(OnScreenStick& component);
    // The object's created UI components, or null when it has none.
    const UiNode* Node(const Object& object) const {
        const uint32_t i = object.entityId().index;
        if (i >= nodes_.size() || nodes_[i].object != object.entityId()) return nullptr;
        return &nodes_[i];
    }

    // The top-most raycast target under a screen point: higher canvas sorting order first, then
    // later siblings over earlier ones and children over parents. Null when nothing is hit.
    Object* Raycast(Vector2 screenPoint);
    // The top-most target drawn above `below` (its own subtree excluded), or null.
    Object* RaycastAbove(Vector2 screenPoint, const Object& below);
    UiHandler HandlerOf(const Object* hit) const;
    // The unscaled screen, the layout above every canvas, kept until the screen size changes.
    const StampedLayout& screenLayout();
    // A layout serial never handed out before in this world.
    uint64_t NextLayoutSerial() { return ++lastLayoutSerial_; }
    void VisitDrawOrder(const std::function<void(const UiDrawItem&)>& visit);

    PointerRouter& pointers() { return *router_; }
    World& world() const { return *world_; }
    const std::vector<Canvas*>& canvases() const { return canvases_; }
    const std::vector<Selectable*>& selectables() const { return selectables_; }
    const std::vector<OnScreenButton*>& onScreenButtons() const { return onScreenButtons_; }
    const std::vector<OnScreenStick*>& onScreenSticks() const { return onScreenSticks_; }

    void BeginFrame() override;
    void OnComponentDestroyed(Component& component) override;

private:
    World* world_;
    std::vector<UiNode> nodes_;  // by object entity index
    std::vector<Canvas*> canvases_;
    std::vector<Selectable*> selectables_;
    std::vector<OnScreenButton*> onScreenButtons_;
    std::vector<OnScreenStick*> onScreenSticks_;
    uint64_t nextCanvasSerial_ = 0;
    uint64_t lastLayoutSerial_ = 0;
    int keptScreenWidth_ = 0;
    int keptScreenHeight_ = 0;
    StampedLayout keptScreen_;
    std::unique_ptr<UiRaycaster> raycaster_;
    std::unique_ptr<PointerRouter> router_;

    UiNode& NodeFor(const Object& object);
};

}  // namespace engine
