#pragma once
// Lets a type's header declare the Describe it registers its scene fields and operations with,
// without pulling in engine/core/registry.h:
//
//   static void Describe(engine::TypeBuilder<FishingRod>& b);
namespace engine {
template <class T>
class TypeBuilder;
}
