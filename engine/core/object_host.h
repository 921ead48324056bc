#pragma once
// What objects and components need from whatever runs them: the core reports changes through
// this interface and never names the world that implements it. The scene reader builds staged
// objects through it too.
#include <string>
#include <vector>

#include "engine/core/entity_table.h"

namespace engine {

class Object;
class Component;
class World;
class RoutineScheduler;
class InvokeScheduler;
class FieldContext;
struct TypeInfo;

class ObjectHost {
public:
    explicit ObjectHost(World& world) : world_(&world) {}
    ObjectHost(const ObjectHost&) = delete;
    ObjectHost& operator=(const ObjectHost&) = delete;
    virtual ~ObjectHost() = default;

    // The host Refs resolve against; set by the world that is current.
    static ObjectHost* Current();

    // Game code reaches its facilities through the world; the core only forwards the reference.
    World& world() const { return *world_; }
    EntityTable& entities() { return entities_; }

    // ---- reported by Object and Component ----------------------------------------------------
    virtual void OnComponentAdded(Component& component) = 0;
    virtual void OnActiveChanged(Object& object, bool wasActive) = 0;
    virtual void OnComponentEnabledChanged(Component& component) = 0;
    virtual const std::vector<Object*>& roots() const = 0;  // scene order
    virtual void AddRoot(Object& object) = 0;
    virtual void RemoveRoot(Object& object) = 0;
    virtual void Destroy(Object* object) = 0;
    virtual void Destroy(Component* component) = 0;
    virtual RoutineScheduler& routines() = 0;
    virtual InvokeScheduler& invocations() = 0;
    // Resolves references in by-name calls and field writes made at run time.
    virtual FieldContext& fieldContext() = 0;
    // The content path an asset was loaded from ("" for assets made in code).
    virtual std::string AssetPathOf(const void* asset) const = 0;

    // ---- used by the scene reader ------------------------------------------------------------
    // Staged objects get no lifecycle moment until the host wakes them.
    virtual Object* CreateStagedObject(std::string name, Object* parent) = 0;
    virtual Component* AddStagedComponent(Object& object, const TypeInfo& type) = 0;
    // A refused read leaves nothing behind.
    virtual void DiscardStaged(const std::vector<Object*>& roots) = 0;

protected:
    static void SetCurrent(ObjectHost* host);

private:
    World* world_;
    EntityTable entities_;
};

}  // namespace engine
