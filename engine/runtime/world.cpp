/*
 * Owns the scene's objects, drives their components through the lifecycle and sends the per-frame
 * moments in a fixed order. Creation, activation and enabling all lead to AdvanceLifecycle, which
 * records each stage through SetStage and so keeps the update lists in step. Loaded content
 * arrives staged and stays silent until WakeStaged. Destruction has two phases: things are marked
 * and dropped from play at once, but their memory stays until FreeDestroyed, so loops and moments
 * already under way can still test them. Scene loads requested during a frame wait until its end.
 */
#include "engine/runtime/world.h"

#include <algorithm>
#include <cmath>

#include "engine/content/asset_cache.h"
#include "engine/content/content_loader.h"
#include "engine/core/component.h"
#include "engine/core/invoke_scheduler.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/routine_scheduler.h"
#include "engine/runtime/runtime_context.h"

namespace engine {
namespace {
World* g_current = nullptr;

// Asks each entry whether it is destroyed, so it has to run while the pointed-to memory still
// exists.
template <class T>
void EraseDestroyed(std::vector<T*>& list) {
    list.erase(std::remove_if(list.begin(), list.end(), [](T* e) { return e->IsDestroyed(); }),
               list.end());
}

}  // namespace

World& CurrentWorld() {
    return *g_current;
}

// ---- world --------------------------------------------------------------------------------------

void World::SetCurrentWorld(World* world) {
    g_current = world;
    SetCurrent(world);
}

World::World(WorldOptions options)
    : ObjectHost(*this),
      contentDir_(std::move(options.contentDir)),
      settings_(options.settings ? std::move(options.settings) : Settings::InMemory()),
      routines_(std::make_unique<RoutineScheduler>(time_)),
      invocations_(std::make_unique<InvokeScheduler>(time_)) {
    // Kept before this world takes over, so that the destructor can hand the role back.
    previous_ = g_current;
    SetCurrentWorld(this);
    runtimeContext_ = std::make_unique<RuntimeContext>(*this);
    random_.Seed(options.seed);
    // The member is passed because options.contentDir was already moved from in the initialiser
    // list.
    content_ = MakeContentLoader(*this, contentDir_);
}

World::~World() {
    // Refs resolve against the current world, so teardown must run with this one current even if
    // another was in use.
    SetCurrentWorld(this);
    routines_->StopAll();
    invocations_->Clear();
    // Tear down without lifecycle moments: the game is over, nothing may run any more.
    for (auto& o : objects_) {
        for (auto& c : o->components_) entities().MarkDestroyed(c->entityId());
        entities().MarkDestroyed(o->entityId());
        o->destroyed_ = true;
    }
    // Services go before the objects, while everything they may still point to is in memory,
    // though already marked destroyed.
    services_.clear();
    objects_.clear();
    settings_->Commit();
    SetCurrentWorld(previous_ == this ? nullptr : previous_);
}

World* World::Current() {
    return g_current;
}
void World::MakeCurrent() {
    SetCurrentWorld(this);
}

AssetCache& World::assets() {
    return content_->assets();
}

const BuildList& World::buildList() const {
    return content_->buildList();
}

void World::SetBuildList(BuildList list) {
    content_->SetBuildList(std::move(list));
}

std::string World::AssetPathOf(const void* asset) const {
    return content_->assets().PathOf(asset);
}

void World::ReplaceSettings(std::unique_ptr<Settings> settings) {
    // The outgoing settings are committed before they are dropped, so pending changes are not
    // lost. A null replacement gives in-memory settings.
    if (settings_) settings_->Commit();
    settings_ = settings ? std::move(settings) : Settings::InMemory();
}

// ---- objects ------------------------------------------------------------------------------------

Object* World::NewObject(std::string name, Object* parent, bool staged) {
    auto owned = std::make_unique<Object>(*this, std::move(name));
    Object* o = owned.get();
    entities().Add(*o);
    o->staged_ = staged;
    o->parent_ = parent;
    if (parent)
        parent->children_.push_back(o);
    else
        roots_.push_back(o);
    // A staged object reads inactive whatever its own flag says, so its components get no moments
    // until WakeStaged clears the mark and works this out again.
    o->activeInHierarchy_ = !staged && o->activeSelf_ && (!parent || parent->activeInHierarchy_);
    // The object's slot in objects_. FreeDestroyed uses it to remove the object without a search
    // and must update it whenever an object moves.
    o->hostIndex_ = static_cast<uint32_t>(objects_.size());
    objects_.push_back(std::move(owned));
    return o;
}

Object* World::CreateObject(std::string name, Object* parent) {
    return NewObject(std::move(name), parent, false);
}

Object* World::CreateStagedObject(std::string name, Object* parent) {
    return NewObject(std::move(name), parent, true);
}

Component* World::AddStagedComponent(Object& object, const TypeInfo& type) {
    return object.AddComponent(type);
}

// The rising serial is the key under which every list holds the component, and SetStage and
// ForgetComponent find the entries by it later. The lists are filled before Settle because the
// moments it sends may already change the stage. On an active, unstaged object OnCreate, and
// OnEnable if enabled, run before this returns.
void World::OnComponentAdded(Component& c) {
    c.serial_ = ++nextComponentSerial_;
    components_.Add(c, c.serial_);
    if (c.type().hasUpdate) updaters_.Add(c, c.serial_);
    if (c.type().hasPhysicsStep) physicsSteppers_.Add(c, c.serial_);
    if (c.type().hasLateUpdate) lateUpdaters_.Add(c, c.serial_);
    AdvanceLifecycle(c, LifecycleCue::Settle);
}

// Every change of stage goes through here: the moment lists' in-play flags follow the stage
// (in play means started, which the lifecycle keeps for enabled components on active objects).
void World::SetStage(Component& c, Lifecycle stage) {
    const bool was = c.lifecycle_ == Lifecycle::Started;
    c.lifecycle_ = stage;
    const bool now = stage == Lifecycle::Started && !c.IsDestroyed();
    // Only a step into or out of Started touches the lists. Created to Enabled is false on both
    // sides and returns here; Started to StartedDisabled is true then false, so the component
    // drops out of its loops.
    if (was == now) return;
    if (c.type().hasUpdate) updaters_.SetInPlay(c.serial_, now);
    if (c.type().hasPhysicsStep) physicsSteppers_.SetInPlay(c.serial_, now);
    if (c.type().hasLateUpdate) lateUpdaters_.SetInPlay(c.serial_, now);
}

// A destroyed component leaves every list at once (it may be destroyed mid-loop); the entries
// go at the end of the frame.
void World::ForgetComponent(Component& c) {
    components_.Forget(c.serial_);
    if (c.type().hasUpdate) updaters_.Forget(c.serial_);
    if (c.type().hasPhysicsStep) physicsSteppers_.Forget(c.serial_);
    if (c.type().hasLateUpdate) lateUpdaters_.Forget(c.serial_);
}

// The one place a component's lifecycle changes. Settle brings it in line with its object's
// activity and its enabled flag (OnCreate, OnEnable, OnDisable as due); Start sends OnStart to a
// component waiting for it; End takes it out of play (OnDisable, OnDestroy as due). The stage is
// set before each moment runs, so a moment that re-enters (disabling itself, deactivating its
// object, destroying itself) finds it up to date and nothing is sent twice.
void World::AdvanceLifecycle(Component& c, LifecycleCue cue) {
    using L = Lifecycle;
    if (cue == LifecycleCue::End) {
        // What has already been sent is read before the stage becomes Destroyed. A component that
        // was created but is disabled gets OnDestroy alone, and one that never left Staged gets
        // neither moment.
        const bool created = c.created();
        const bool enabled = c.enableSent();
        SetStage(c, L::Destroyed);
        if (enabled) c.OnDisable();
        if (created) c.OnDestroy();
        return;
    }
    // A change made from inside OnCreate arrives here with the stage still Creating and is
    // ignored. Nothing is missed, because the outer call looks at the flags again once OnCreate
    // returns.
    if (c.IsDestroyed() || c.lifecycle_ == L::Creating || c.lifecycle_ == L::Destroyed) return;
    if (cue == LifecycleCue::Start) {
        if (c.lifecycle_ != L::Enabled || !c.isActiveAndEnabled()) return;  // listed again later
        SetStage(c, L::Started);
        c.OnStart();
        return;
    }
    const Object& o = c.object();
    if (c.lifecycle_ == L::Staged) {
        if (o.staged_ || !o.activeInHierarchy_) return;
        SetStage(c, L::Creating);
        c.OnCreate();
        // Destroyed inside OnCreate: no further moment, not even OnDestroy.
        if (c.IsDestroyed()) return;
        SetStage(c, L::Created);
    }
    // Worked out after OnCreate, which may have disabled the component or hidden its object; in
    // that case it stays Created and OnEnable is not sent.
    const bool shouldBeEnabled = c.enabled_ && !o.staged_ && o.activeInHierarchy_;
    if (shouldBeEnabled && !c.enableSent()) {
        // From Created the component becomes Enabled and still has OnStart ahead of it. From
        // StartedDisabled it goes straight back to Started, which is how OnStart is sent once in a
        // lifetime however often the component is switched off and on.
        SetStage(c, c.lifecycle_ == L::Created ? L::Enabled : L::Started);
        c.OnEnable();
        // A component may be listed twice (enabled, disabled and enabled again before its start);
        // the stage lets only the first entry start it.
        if (!c.IsDestroyed() && c.enabled_ && c.lifecycle_ == L::Enabled) startQueue_.push_back(&c);
    } else if (!shouldBeEnabled && c.enableSent()) {
        // The mirror of the enabling step: a component that has not started falls back to Created,
        // so its next enabling queues it for OnStart again.
        SetStage(c, c.lifecycle_ == L::Enabled ? L::Created : L::StartedDisabled);
        c.OnDisable();
    }
}

// Sends creation and enable moments to the components of one object that just became active.
void World::Wake(Object& o) {
    // Goes by index and reads the size each time round, because a moment may add components and
    // move the vector's storage. Activity is also tested each time, since an earlier component may
    // have hidden the object.
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component* c = o.components_[i].get();
        if (c->IsDestroyed() || !o.activeInHierarchy_) continue;
        AdvanceLifecycle(*c, LifecycleCue::Settle);
    }
}

void World::SendDisableMoments(Object& o) {
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component* c = o.components_[i].get();
        if (c->IsDestroyed()) continue;
        // Routines and delayed invocations end when the object is hidden, for its disabled
        // components too. They are stopped before OnDisable runs. A change of the component's own
        // enabled flag goes through OnComponentEnabledChanged, which does not touch them.
        routines_->StopAllOf(c->entityId());
        invocations_->Cancel(c->entityId());
        AdvanceLifecycle(*c, LifecycleCue::Settle);
    }
    for (auto& s : services_) s->OnObjectDeactivated(o);
}

void World::RememberActive(Object& o) {
    o.previousActive_ = o.activeInHierarchy_;
    for (Object* child : o.children_) RememberActive(*child);
}

// Moments go by the net change of each object since its flag was remembered; a moment that flips
// other objects again (inside or outside this subtree) is handled by the nested call, which marks
// what it handled, so nothing is sent twice. Plain recursion: this runs for every show and hide.
void World::SendActiveMoments(Object& o) {
    if (o.IsDestroyed()) return;
    const bool was = o.previousActive_;
    const bool now = o.activeInHierarchy_;
    o.previousActive_ = now;
    if (!was && now)
        Wake(o);
    else if (was && !now)
        SendDisableMoments(o);
    for (size_t i = 0; i < o.children_.size(); ++i) SendActiveMoments(*o.children_[i]);
}

// The old flags must be remembered before RefreshActiveInHierarchy overwrites them, and moments go
// out only once the whole subtree has its new flags. The object's own earlier state comes from the
// caller. For example, hiding a parent with one visible child and one child that was already
// hidden takes the parent and the first child from true to false, so they get disable moments,
// while the second stays false and gets none.
void World::OnActiveChanged(Object& object, bool wasActive) {
    RememberActive(object);
    object.previousActive_ = wasActive;
    const bool parentActive = !object.parent_ || object.parent_->activeInHierarchy_;
    object.RefreshActiveInHierarchy(parentActive);
    SendActiveMoments(object);
}

void World::OnComponentEnabledChanged(Component& c) {
    const Object& o = c.object();
    // Before OnCreate the flag only decides what its first activation sends.
    if (o.staged_ || !o.activeInHierarchy_ || !c.created()) return;
    AdvanceLifecycle(c, LifecycleCue::Settle);
}

// Works in two passes. Every root is unstaged and given its activity before any component wakes,
// so a moment in the first root already finds the others in place. Waking then goes parent before
// child, and skips branches that are inactive or were destroyed by an earlier moment.
void World::WakeStaged(const std::vector<Object*>& roots) {
    std::function<void(Object&)> unstage = [&](Object& o) {
        o.staged_ = false;
        for (Object* child : o.children_) unstage(*child);
    };
    for (Object* root : roots) {
        unstage(*root);
        root->RefreshActiveInHierarchy(!root->parent_ || root->parent_->activeInHierarchy_);
    }
    std::function<void(Object&)> wake = [&](Object& o) {
        if (o.IsDestroyed() || !o.activeInHierarchy_) return;
        Wake(o);
        for (size_t i = 0; i < o.children_.size(); ++i) wake(*o.children_[i]);
    };
    for (Object* root : roots) wake(*root);
}

// Staged components have had no OnCreate, so they are marked directly and no moments are sent.
// They are not put in destroyedComponents_ either, because their objects go with them and
// FreeDestroyed releases both together.
void World::DiscardStaged(const std::vector<Object*>& roots) {
    for (Object* root : roots) {
        std::function<void(Object&)> kill = [&](Object& o) {
            for (Object* child : o.children_) kill(*child);
            for (auto& c : o.components_) {
                c->destroyed_ = true;
                ForgetComponent(*c);
                entities().MarkDestroyed(c->entityId());
            }
            // Listed once only: a second entry would make FreeDestroyed free the same object
            // twice.
            if (!o.destroyed_) destroyedObjects_.push_back(&o);
            o.destroyed_ = true;
            entities().MarkDestroyed(o.entityId());
        };
        kill(*root);
        if (root->parent_) {
            auto& siblings = root->parent_->children_;
            siblings.erase(std::remove(siblings.begin(), siblings.end(), root), siblings.end());
        } else {
            RemoveRoot(*root);
        }
    }
    destroyedThisFrame_ = true;
    FreeDestroyed();
}

// Reads a template into one staged root object; null (with an error line) when it cannot.
Object* World::ReadTemplateRoot(const Template& tmpl, Object* parent) {
    if (!tmpl.IsSet()) {
        LogError("Instantiate: the template is not set");
        return nullptr;
    }
    SceneReadResult result = content_->ReadDocument(*tmpl.document, tmpl.path, parent);
    if (!result.ok) {
        LogError(result.error);
        return nullptr;
    }
    // None or several roots are refused, and whatever was read is discarded so that no staged
    // objects stay behind.
    if (result.roots.size() != 1) {
        LogError(tmpl.path + ": a template must hold exactly one root object");
        DiscardStaged(result.roots);
        return nullptr;
    }
    return result.roots.front();
}

Object* World::Instantiate(const Template& tmpl, Object* parent) {
    Object* root = ReadTemplateRoot(tmpl, parent);
    if (!root) return nullptr;
    WakeStaged({root});
    // OnCreate or OnEnable may have destroyed the new object. The caller then gets null rather
    // than a pointer that is about to be freed.
    return root->IsDestroyed() ? nullptr : root;
}

Object* World::Instantiate(const Template& tmpl, Vector3 position, Quaternion rotation,
                           Object* parent) {
    Object* root = ReadTemplateRoot(tmpl, parent);
    if (!root) return nullptr;
    // Placed while still staged, so OnCreate and OnEnable already see the final position and
    // rotation.
    root->transform().SetPositionAndRotation(position, rotation);
    WakeStaged({root});
    return root->IsDestroyed() ? nullptr : root;
}

void World::DestroyComponentNow(Component& c) {
    if (c.IsDestroyed()) return;
    // Marked before anything else, so a Destroy call from within OnDisable or OnDestroy returns at
    // the check above. The moments come last, when the component has left the lists and its
    // routines and invocations are stopped.
    c.destroyed_ = true;
    ForgetComponent(c);
    entities().MarkDestroyed(c.entityId());
    destroyedComponents_.push_back(&c);
    routines_->StopAllOf(c.entityId());
    invocations_->Cancel(c.entityId());
    for (auto& s : services_) s->OnComponentDestroyed(c);
    AdvanceLifecycle(c, LifecycleCue::End);
    destroyedThisFrame_ = true;
}

void World::DestroyTree(Object& root) {
    // Everything in the tree reads empty before any moment runs.
    std::vector<Object*> tree;
    // The tree is copied into a flat list, parents first, because the moments sent later may
    // change the children lists.
    std::function<void(Object&)> collect = [&](Object& o) {
        tree.push_back(&o);
        for (Object* child : o.children_) collect(*child);
    };
    collect(root);
    for (Object* o : tree) {
        // Skips what is already destroyed, so that no object enters destroyedObjects_ twice.
        if (o->IsDestroyed()) continue;
        o->destroyed_ = true;
        entities().MarkDestroyed(o->entityId());
        destroyedObjects_.push_back(o);
    }
    if (root.parent_) {
        auto& siblings = root.parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &root), siblings.end());
        root.parent_ = nullptr;
        root.transform_.InvalidateWorldPose();
    } else {
        RemoveRoot(root);
    }
    for (Object* o : tree) {
        for (auto& s : services_) s->OnObjectDestroyed(*o);
        for (size_t i = 0; i < o->components_.size(); ++i) DestroyComponentNow(*o->components_[i]);
        // Cleared only after the object's components have had their moments, so OnDisable and
        // OnDestroy still read the activity it had before.
        o->activeInHierarchy_ = false;
    }
    destroyedThisFrame_ = true;
}

void World::Destroy(Object* object) {
    if (!object || object->IsDestroyed()) return;
    DestroyTree(*object);
}

void World::Destroy(Component* component) {
    if (!component || component->IsDestroyed()) return;
    DestroyComponentNow(*component);
}

void World::DestroyAfter(Object* object, float scaledSeconds) {
    if (!object || object->IsDestroyed()) return;
    // Due in scaled time: asked for at 10 with a delay of 2, it falls due at 12, and a time scale
    // of 0 holds it back. The object is held by Ref since it may be destroyed sooner, and Destroy
    // ignores null.
    delayedDestroys_.push_back({Ref<Object>(object), time_.time + scaledSeconds});
}

void World::DontDestroyOnLoad(Object* object) {
    if (!object || object->IsDestroyed()) return;
    // LoadSceneFile looks for survives_ on roots only, so a child has to leave its parent first or
    // it would go with it.
    if (object->parent_) object->SetParent(nullptr);
    object->survives_ = true;
}

void World::AddRoot(Object& object) {
    roots_.push_back(&object);
}

void World::RemoveRoot(Object& object) {
    roots_.erase(std::remove(roots_.begin(), roots_.end(), &object), roots_.end());
}

Object* World::FindByPath(std::string_view path) const {
    if (path.empty()) return nullptr;
    // "Canvas/Dialogs/Pause" gives the root name "Canvas" and leaves "Dialogs/Pause" to FindChild.
    // If that fails, the search goes on to further roots of the same name. Inactive roots are
    // found as well, staged ones are not.
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (Object* root : roots_) {
        if (root->IsDestroyed() || root->staged_ || root->name() != first) continue;
        if (slash == std::string_view::npos) return root;
        if (Object* found = root->FindChild(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

// An inactive object hides its whole subtree from the visit. The loops go by index so that the
// visitor may add objects.
void World::ForEachActive(const std::function<void(Object&)>& visit) const {
    std::function<void(Object&)> walk = [&](Object& o) {
        if (o.IsDestroyed() || !o.activeInHierarchy_) return;
        visit(o);
        for (size_t i = 0; i < o.children_.size(); ++i) walk(*o.children_[i]);
    };
    for (size_t i = 0; i < roots_.size(); ++i) walk(*roots_[i]);
}

namespace {
// Plain recursion: this runs every frame for some components, so it must not allocate.
Object* FindTagIn(Object& o, std::string_view tag) {
    if (o.IsDestroyed() || !o.activeInHierarchy()) return nullptr;
    if (o.CompareTag(tag)) return &o;
    for (Object* child : o.children())
        if (Object* found = FindTagIn(*child, tag)) return found;
    return nullptr;
}
}  // namespace

Object* World::FindWithTag(std::string_view tag) const {
    for (Object* root : roots_)
        if (Object* found = FindTagIn(*root, tag)) return found;
    return nullptr;
}

void World::FindAllWithTag(std::string_view tag, std::vector<Object*>& out) const {
    ForEachActive([&](Object& o) {
        if (o.tag_ == tag) out.push_back(&o);
    });
}

// ---- scenes -------------------------------------------------------------------------------------

// A scene name or alias as the build list knows it; -1 (with the error line) when it is not listed.
int World::ListedScene(std::string_view requested, std::string_view& name) const {
    name = buildList().Resolve(requested);
    const int index = buildList().IndexOf(name);
    if (index < 0)
        LogError("Scene '" + std::string(requested) +
                 "' couldn't be loaded because it has not been added to the build list");
    return index;
}

bool World::LoadScene(std::string_view requested) {
    std::string_view name;
    const int index = ListedScene(requested, name);
    if (index < 0) return false;
    // A later request leaves the first in place but still returns true: the result says that the
    // scene is listed, not that this request will be carried out. The name is copied because it
    // must last until the end of the frame.
    if (!pendingLoad_) pendingLoad_ = PendingLoad{std::string(name), index};
    return true;
}

bool World::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList().scenes.size())) {
        LogError("Scene with build index " + std::to_string(buildIndex) +
                 " couldn't be loaded because it is not in the build list");
        return false;
    }
    if (!pendingLoad_) pendingLoad_ = PendingLoad{buildList().scenes[buildIndex], buildIndex};
    return true;
}

bool World::LoadSceneNow(std::string_view requested) {
    std::string_view name;
    const int index = ListedScene(requested, name);
    if (index < 0) return false;
    return LoadSceneFile(contentDir_ / "scenes" / (std::string(name) + ".json"), std::string(name),
                         index);
}

bool World::LoadSceneFile(const std::filesystem::path& file, std::string name, int buildIndex) {
    MakeCurrent();
    // The new scene is read, still staged, before the old one is touched, so a failure leaves the
    // current scene as it was.
    SceneReadResult result = content_->ReadSceneFile(file);
    if (!result.ok) {
        LogError(result.error);
        return false;
    }
    // The old scene goes, with its routines, invocations and tweens; survivors stay.
    std::vector<Object*> oldRoots;
    // The roots are gathered first because DestroyTree removes entries from roots_. Staged ones
    // are passed over, as they include the scene just read.
    for (Object* root : roots_) {
        if (root->staged_ || root->survives_) continue;
        oldRoots.push_back(root);
    }
    for (Object* root : oldRoots) DestroyTree(*root);
    // Also drops a request made by the old scene's moments while it was being destroyed. One made
    // by the new scene as it wakes comes later and is kept.
    pendingLoad_.reset();
    FreeDestroyed();
    activeScene_.name = std::move(name);
    activeScene_.buildIndex = buildIndex;
    ++activeScene_.serial;
    WakeStaged(result.roots);
    // Only components under surviving roots hear of the new scene. They are listed before any is
    // called, since OnSceneLoaded may create or destroy objects, and each is tested again just
    // before its turn.
    std::vector<Component*> listeners;
    for (Object* root : roots_) {
        if (!root->survives_ || root->IsDestroyed()) continue;
        std::function<void(Object&)> collect = [&](Object& o) {
            for (auto& c : o.components_)
                if (!c->IsDestroyed() && c->created()) listeners.push_back(c.get());
            for (Object* child : o.children_) collect(*child);
        };
        collect(*root);
    }
    for (Component* c : listeners)
        if (!c->IsDestroyed()) c->OnSceneLoaded();
    return true;
}

void World::ApplyPendingLoad() {
    if (!pendingLoad_) return;
    // Taken out and cleared before loading, so a load that fails is not tried again on every
    // frame.
    PendingLoad load = std::move(*pendingLoad_);
    pendingLoad_.reset();
    LoadSceneFile(contentDir_ / "scenes" / (load.name + ".json"), load.name, load.buildIndex);
}

// ---- frame loop ---------------------------------------------------------------------------------

void World::RunStarts() {
    if (startQueue_.empty()) return;
    std::vector<Component*> batch;
    // The queue is emptied into a batch first, so a component enabled by another's OnStart waits
    // for the next frame instead of extending this pass.
    batch.swap(startQueue_);
    for (Component* c : batch) AdvanceLifecycle(*c, LifecycleCue::Start);
    if (startQueue_.empty()) {
        batch.clear();
        startQueue_.swap(batch);  // keep the capacity
    }
}

void World::RunPhysicsSteps() {
    const float fixed = time_.fixedDeltaTime;
    // A step of zero or less switches physics off; the loop below could not use up its time with
    // it.
    if (fixed <= 0) return;
    // Frame time is saved up and spent in fixed steps. With a step of 0.02, a frame of 0.05 runs
    // two steps and carries 0.01 over. The small tolerance in the loop keeps rounding from losing
    // a step that is just due.
    time_.physicsAccumulator += time_.deltaTime;
    int steps = 0;
    const float frameDelta = time_.deltaTime;
    while (time_.physicsAccumulator + 1e-7 >= fixed && steps < time_.maxPhysicsStepsPerFrame) {
        // Components read the fixed step as deltaTime during physics; the frame's own value is put
        // back after the loop.
        time_.deltaTime = fixed;
        physicsSteppers_.SendToEach([](Component& c) { c.OnPhysicsStep(); });
        for (size_t i = 0; i < services_.size(); ++i) services_[i]->PhysicsStep(fixed);
        time_.physicsAccumulator -= fixed;
        ++steps;
    }
    // Reached when the step limit stopped the loop. Whole steps left over are dropped so that a
    // slow frame cannot build up a backlog: with a step of 0.02 and a limit of 5, a frame of 0.25
    // runs 0.10, and the remaining 0.15 is cut to 0.01.
    if (time_.physicsAccumulator >= fixed)
        time_.physicsAccumulator = std::fmod(time_.physicsAccumulator, fixed);
    time_.deltaTime = frameDelta;
}

void World::Step(float unscaledDt) {
    MakeCurrent();
    if (unscaledDt < 0) unscaledDt = 0;
    ++time_.frameCount;
    time_.unscaledDeltaTime = unscaledDt;
    // A negative time scale counts as zero. At a scale of 0.5, a frame of 0.02 moves scaled time
    // by 0.01 and unscaled time by the full 0.02.
    time_.deltaTime = unscaledDt * std::max(0.0f, time_.timeScale);
    time_.time += time_.deltaTime;
    time_.unscaledTime += unscaledDt;

    input_.BeginFrame();
    for (size_t i = 0; i < services_.size(); ++i) services_[i]->BeginFrame();
    // Pending dispatches run before the starts, so a component they enable gets OnStart in this
    // frame. One enabled from OnUpdate onwards waits for the next.
    dispatcher_.RunPending();
    RunStarts();
    RunPhysicsSteps();
    updaters_.SendToEach([](Component& c) { c.OnUpdate(); });
    for (size_t i = 0; i < services_.size(); ++i) services_[i]->Navigate(time_.deltaTime);
    routines_->ResumeDue();
    invocations_->RunDue();
    // Entries not yet due are moved to the front in their old order and the due ones are copied
    // out before any is destroyed, because a moment may call DestroyAfter and change the vector.
    if (!delayedDestroys_.empty()) {
        auto due =
            std::stable_partition(delayedDestroys_.begin(), delayedDestroys_.end(),
                                  [&](const DelayedDestroy& d) { return d.at > time_.time; });
        std::vector<DelayedDestroy> now(due, delayedDestroys_.end());
        delayedDestroys_.erase(due, delayedDestroys_.end());
        for (auto& d : now) Destroy(d.object.Get());
    }
    for (size_t i = 0; i < services_.size(); ++i) services_[i]->Animate(time_.deltaTime);
    for (size_t i = 0; i < services_.size(); ++i) services_[i]->Tween(time_.deltaTime);
    // Runs after animation and tweens, so OnLateUpdate sees the values they leave for this frame.
    lateUpdaters_.SendToEach([](Component& c) { c.OnLateUpdate(); });
    EndFrame();
}

// The load comes after the frame's destroyed objects are freed, and settings are committed last so
// that changes made while the new scene wakes are included.
void World::EndFrame() {
    for (size_t i = 0; i < services_.size(); ++i) services_[i]->EndOfFrame();
    FreeDestroyed();
    ApplyPendingLoad();
    settings_->Commit();
}

void World::FreeDestroyed() {
    if (!destroyedThisFrame_) return;
    // Cleared before freeing, so that a destructor which destroys something sets it again for the
    // next pass.
    destroyedThisFrame_ = false;
    // The lists drop their forgotten entries while the components still exist; nothing below may
    // run before this.
    components_.Compact();
    updaters_.Compact();
    physicsSteppers_.Compact();
    lateUpdaters_.Compact();
    EraseDestroyed(startQueue_);
    // A destructor that destroys something else leaves it for the next frame's pass.
    freeingComponents_.swap(destroyedComponents_);
    freeingObjects_.swap(destroyedObjects_);
    // Components destroyed on objects that stay leave their object; the others go with it.
    for (Component* c : freeingComponents_) {
        Object& o = *c->object_;
        // Reads the owning object, so components are dealt with before the loop that frees
        // objects.
        if (o.IsDestroyed()) continue;
        entities().Release(c->entityId());
        auto& list = o.components_;
        list.erase(std::find_if(list.begin(), list.end(),
                                [c](const std::unique_ptr<Component>& p) { return p.get() == c; }));
    }
    freeingComponents_.clear();
    for (Object* o : freeingObjects_) {
        for (auto& c : o->components_) entities().Release(c->entityId());
        entities().Release(o->entityId());
        // The last object takes the freed one's place.
        const uint32_t i = o->hostIndex_;
        // With A, B, C and D stored, freeing slot 1 moves D there, sets its index to 1 and leaves
        // A, D, C. The freed object is held until the end of the turn, so its destructor runs when
        // the array and indices are consistent again.
        std::unique_ptr<Object> freed = std::move(objects_[i]);
        if (i + 1 != objects_.size()) {
            objects_[i] = std::move(objects_.back());
            objects_[i]->hostIndex_ = i;
        }
        objects_.pop_back();
    }
    freeingObjects_.clear();
}

void World::RunFrames(int frames, float unscaledDt) {
    for (int i = 0; i < frames; ++i) Step(unscaledDt);
}

void World::RunSeconds(float seconds, float unscaledDt) {
    // Measured in unscaled time, so the time scale does not change the number of frames: 1 second
    // at 0.25 takes four steps. The tiny margin avoids an extra frame caused by rounding. The step
    // must be above zero for the loop to end.
    const double end = time_.unscaledTime + seconds - 1e-9;
    while (time_.unscaledTime < end) Step(unscaledDt);
}

void World::SetAppPaused(bool paused) {
    if (appPaused_ == paused) return;
    appPaused_ = paused;
    // Copied first because OnAppPause may create or destroy components. Disabled components are
    // told too, as long as they were created and their object is active.
    std::vector<Component*> list;
    list.reserve(components_.size());
    for (size_t i = 0; i < components_.size(); ++i)
        if (!components_[i].gone) list.push_back(components_[i].component);
    for (Component* c : list) {
        if (!c->IsDestroyed() && c->created() && c->object_->activeInHierarchy_)
            c->OnAppPause(paused);
    }
}

void World::Shutdown() {
    settings_->Commit();
}

}  // namespace engine
