#pragma once
// The world: every scene object, the frame loop and the engine's facilities. One world is
// current at a time (World::Current()); Refs resolve against it.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/content/scene.h"
#include "engine/core/dispatch.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/object_host.h"
#include "engine/core/random.h"
#include "engine/core/template.h"
#include "engine/core/time.h"
#include "engine/core/world_service.h"
#include "engine/platform/analytics.h"
#include "engine/platform/input.h"
#include "engine/platform/platform.h"
#include "engine/platform/settings.h"
#include "engine/runtime/moment_list.h"

namespace engine {

class Component;
class AssetCache;
class ContentLoader;
class RoutineScheduler;
class InvokeScheduler;
class FieldContext;

struct WorldOptions {
    std::filesystem::path contentDir = REELCRAFT_CONTENT_DIR;
    std::unique_ptr<Settings> settings;  // in-memory when null
    uint32_t seed = 0;
};

class World final : public ObjectHost {
public:
    explicit World(WorldOptions options = {});
    ~World();

    static World* Current();
    void MakeCurrent();

    // ---- facilities -----------------------------------------------------------------------
    Time& time() { return time_; }
    Random& random() { return random_; }
    Input& input() { return input_; }
    Platform& platform() { return platform_; }
    Analytics& analytics() { return analytics_; }
    Dispatcher& dispatcher() { return dispatcher_; }
    Settings& settings() { return *settings_; }
    void ReplaceSettings(std::unique_ptr<Settings> settings);
    AssetCache& assets();
    ContentLoader& content() { return *content_; }
    const std::filesystem::path& contentDir() const { return contentDir_; }
    RoutineScheduler& routines() override { return *routines_; }
    InvokeScheduler& invocations() override { return *invocations_; }
    FieldContext& runtimeContext() { return *runtimeContext_; }
    FieldContext& fieldContext() override { return *runtimeContext_; }
    std::string AssetPathOf(const void* asset) const override;

    // A plug-in facility, created on first use with `S(World&)`.
    template <class S>
    S& Service() {
        auto it = serviceIndex_.find(typeid(S));
        if (it != serviceIndex_.end()) return static_cast<S&>(*services_[it->second]);
        services_.push_back(std::make_unique<S>(*this));
        serviceIndex_[typeid(S)] = services_.size() - 1;
        return static_cast<S&>(*services_.back());
    }
    template <class S>
    S* FindService() {
        auto it = serviceIndex_.find(typeid(S));
        return it == serviceIndex_.end() ? nullptr : static_cast<S*>(services_[it->second].get());
    }

    // ---- objects --------------------------------------------------------------------------
    // A new, active, empty object at the root (or under `parent`), with its lifecycle running.
    Object* CreateObject(std::string name, Object* parent = nullptr);
    Object* Instantiate(const Template& tmpl, Vector3 position, Quaternion rotation,
                        Object* parent = nullptr);
    Object* Instantiate(const Template& tmpl, Object* parent = nullptr);
    void Destroy(Object* object) override;
    void Destroy(Component* component) override;
    void DestroyAfter(Object* object, float scaledSeconds);
    void DontDestroyOnLoad(Object* object);

    const std::vector<Object*>& roots() const override { return roots_; }
    Object* FindByPath(std::string_view path) const;  // "Canvas/Dialogs/Pause"
    Object* FindWithTag(std::string_view tag) const;  // first active, scene order
    void FindAllWithTag(std::string_view tag, std::vector<Object*>& out) const;
    template <class T>
    T* FindObjectOfType() const;
    template <class T>
    void FindObjectsOfType(std::vector<T*>& out) const;
    // Every active object depth first in scene order.
    void ForEachActive(const std::function<void(Object&)>& visit) const;

    // ---- scenes ---------------------------------------------------------------------------
    const BuildList& buildList() const;
    void SetBuildList(BuildList list);
    const ActiveScene& activeScene() const { return activeScene_; }
    // Requests a load at the end of this frame; unknown names or indices are refused with an
    // error line. The first request of a frame wins.
    bool LoadScene(std::string_view name);
    bool LoadScene(int buildIndex);
    bool HasPendingLoad() const { return pendingLoad_.has_value(); }
    // Loads at once (start-up, tests). False, with the current scene kept, on bad content.
    bool LoadSceneNow(std::string_view name);
    bool LoadSceneFile(const std::filesystem::path& file, std::string name, int buildIndex);

    // ---- frame loop -----------------------------------------------------------------------
    void Step(float unscaledDt = 1.0f / 60.0f);
    void RunFrames(int frames, float unscaledDt = 1.0f / 60.0f);
    void RunSeconds(float seconds, float unscaledDt = 1.0f / 60.0f);
    void SetAppPaused(bool paused);
    // The world tells every component it is quitting (commits settings).
    void Shutdown();

    // ---- used by the scene reader ---------------------------------------------------------
    Object* CreateStagedObject(std::string name, Object* parent) override;
    Component* AddStagedComponent(Object& object, const TypeInfo& type) override;
    void WakeStaged(const std::vector<Object*>& roots);  // runs the lifecycle
    // A refused load leaves nothing.
    void DiscardStaged(const std::vector<Object*>& roots) override;

    // ---- used by Object and Component -------------------------------------------------------
    void OnComponentAdded(Component& component) override;
    void OnActiveChanged(Object& object, bool wasActive) override;
    void OnComponentEnabledChanged(Component& component) override;
    void AddRoot(Object& object) override;
    void RemoveRoot(Object& object) override;

private:
    std::filesystem::path contentDir_;
    Time time_;
    Random random_;
    Input input_;
    Platform platform_;
    Analytics analytics_;
    Dispatcher dispatcher_;
    std::unique_ptr<Settings> settings_;
    std::unique_ptr<ContentLoader> content_;
    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<InvokeScheduler> invocations_;
    std::unique_ptr<FieldContext> runtimeContext_;
    ActiveScene activeScene_;

    std::vector<std::unique_ptr<Object>> objects_;  // every live or destroyed-this-frame object
    std::vector<Object*> roots_;                    // scene order
    MomentList components_;                         // every component, creation order
    MomentList updaters_;
    MomentList physicsSteppers_;
    MomentList lateUpdaters_;
    uint32_t nextComponentSerial_ = 0;
    std::vector<Component*> startQueue_;
    // What was destroyed this frame, freed at its end: the cost of freeing follows them alone.
    std::vector<Object*> destroyedObjects_;
    std::vector<Component*> destroyedComponents_;
    std::vector<Object*>
        freeingObjects_;  // what is being freed; anything destroyed meanwhile waits
    std::vector<Component*> freeingComponents_;
    std::vector<std::unique_ptr<WorldService>> services_;
    std::map<std::type_index, size_t> serviceIndex_;
    struct DelayedDestroy {
        Ref<Object> object;
        double at;
    };
    std::vector<DelayedDestroy> delayedDestroys_;
    struct PendingLoad {
        std::string name;
        int buildIndex;
    };
    std::optional<PendingLoad> pendingLoad_;
    bool destroyedThisFrame_ = false;
    bool appPaused_ = false;
    World* previous_ = nullptr;

    enum class LifecycleCue { Settle, Start, End };

    static void SetCurrentWorld(World* world);
    Object* NewObject(std::string name, Object* parent, bool staged);
    void AdvanceLifecycle(Component& component, LifecycleCue cue);
    void SetStage(Component& component, Lifecycle stage);
    void ForgetComponent(Component& component);
    Object* ReadTemplateRoot(const Template& tmpl, Object* parent);
    void Wake(Object& object);
    void SendEnableMoments(Object& object);
    void SendDisableMoments(Object& object);
    void SendActiveMoments(Object& object);
    static void RememberActive(Object& object);
    void DestroyTree(Object& object);
    void DestroyComponentNow(Component& component);
    void RunStarts();
    void RunPhysicsSteps();
    void EndFrame();
    void FreeDestroyed();
    void ApplyPendingLoad();
    int ListedScene(std::string_view requested, std::string_view& name) const;
};

template <class T>
T* World::FindObjectOfType() const {
    T* found = nullptr;
    ForEachActive([&](Object& o) {
        if (!found) found = o.GetComponent<T>();
    });
    return found;
}

template <class T>
void World::FindObjectsOfType(std::vector<T*>& out) const {
    ForEachActive([&](Object& o) { o.GetComponents<T>(out); });
}

// The current world; most game code reaches facilities through its component instead.
World& CurrentWorld();

}  // namespace engine
