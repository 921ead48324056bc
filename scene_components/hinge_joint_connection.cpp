/*
 * Links the object's children into a chain once at start, in child order.
 */
#include "scene_components/hinge_joint_connection.h"

#include "engine/core/registry.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/rigidbody.h"

void HingeJointConnection::OnStart() {
    Objects.clear();
    for (engine::Object* child : object().children()) Objects.emplace_back(child);
    // Children A, B and C give two links: A's joint takes B's body and B's takes C's. The last
    // child's own joint is left untouched.
    for (size_t i = 1; i < Objects.size(); ++i) {
        engine::Object* previous = Objects[i - 1].Get();
        engine::Object* current = Objects[i].Get();
        if (!previous || !current) continue;
        auto* joint = previous->GetComponent<engine::HingeJoint>();
        auto* body = current->GetComponent<engine::Rigidbody>();
        if (joint && body) joint->SetConnectedBody(body);
    }
}

void HingeJointConnection::Describe(engine::TypeBuilder<HingeJointConnection>& b) {
    b.State("Objects", &HingeJointConnection::Objects);
}
