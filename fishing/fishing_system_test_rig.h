/*
 * Builds by hand the smallest scene in which the controller can cast, so that tests need no
 * content files. The FishingRig constructor wires angler, rod, tip and controller together; a test
 * then changes what it needs, sets input on the world and runs frames. The Make functions return
 * new shared objects on each call, so tests can alter them freely.
 */
#pragma once
// Test-only: an angler with a fishing controller, a rod with a tip 1 m ahead of it, and helpers
// to make loot, bait and templates in code.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/type_registration.h"
#include "engine/core/log.h"
#include "engine/runtime/world.h"
#include "fishing/fishing_system.h"
#include "fishing/rod/fishing_rod.h"

namespace Reelcraft::Fishing::testing {

inline void RegisterAllTypes() {
    app::EnsureTypesRegistered();
}

// The text is parsed on the spot, so malformed JSON throws in the test that wrote it.
inline engine::Template TemplateOf(const std::string& path, const std::string& json) {
    return engine::Template{path,
                            std::make_shared<const nlohmann::json>(nlohmann::json::parse(json))};
}

// An empty object with the given name.
inline engine::Template MarkerTemplate(const std::string& name) {
    // The name goes into the JSON as it stands, so it must hold no quotes or backslashes.
    return TemplateOf("tests/" + name + ".json",
                      R"({"objects": [{"id": "root", "name": ")" + name + R"("}]})");
}

inline LootDataRef MakeLoot(const std::string& name, LootData::LootTier tier, float rarity,
                            LootData::LootType type = LootData::LootType::Fish) {
    auto loot = std::make_shared<LootData::FishingLootData>();
    loot->_lootName = name;
    loot->_lootTier = tier;
    loot->_lootType = type;
    loot->_lootRarity = rarity;
    loot->_weightRange = {1, 2};
    return loot;
}

// Without a prefab the bait has nothing to spawn; pass one when the test has to find the dropped
// bait.
inline BaitDataRef MakeBait(BaitData::BaitTier tier, engine::Template prefab = {}) {
    auto bait = std::make_shared<BaitData::FishingBaitData>();
    bait->_baitTier = tier;
    bait->_baitPrefab = std::move(prefab);
    return bait;
}

struct TypesRegistered {
    TypesRegistered() { RegisterAllTypes(); }
};

class FishingRig : public ::testing::Test {
protected:
    // Must stay above the world: members are constructed in the order of declaration, and the
    // types have to be registered before the world gets its components.
    TypesRegistered registered;
    engine::World world;
    engine::Object* angler = nullptr;
    Rod::FishingRod* rod = nullptr;
    FishingSystem* system = nullptr;

    FishingRig() {
        angler = world.CreateObject("Angler");
        engine::Object* rodObject = world.CreateObject("Rod", angler);
        rodObject->transform().SetLocalPosition({0, 1, 0});
        engine::Object* tip = world.CreateObject("Tip", rodObject);
        // Both offsets are local, so with the angler at the origin the tip is at (0, 1, 1).
        tip->transform().SetLocalPosition({0, 0, 1});
        {
            engine::CapturingLog quiet;  // the rod is told about its tip only after creation
            rod = rodObject->AddComponent<Rod::FishingRod>();
        }
        rod->_line._lineAttachment = tip;
        // Enabled by hand once the tip is set, so the rod is on whatever it did when it started
        // without one.
        rod->SetEnabled(true);
        system = angler->AddComponent<FishingSystem>();
        system->_fishingRod = rod;
        system->_fishingLayer = engine::LayerMask::FromLayer(9);
        // A bare object without a FishingFloat component is enough for casting. CountFloats looks
        // for this name, so the two must match.
        system->_fishingFloatPrefab = MarkerTemplate("FishingFloat");
    }

    engine::Vector3 tipPosition() const {
        return rod->_line._lineAttachment->transform().position();
    }

    int CountFloats() const {
        int count = 0;
        for (engine::Object* root : world.roots())
            if (!root->IsDestroyed() && root->name() == "FishingFloat") ++count;
        return count;
    }

    void HoldAndRelease(const char* button, float seconds, float dt = 1.0f / 60.0f) {
        world.input().SetButton(button, true);
        world.RunSeconds(seconds, dt);
        world.input().SetButton(button, false);
        world.RunFrames(2, dt);  // the frame that reads the release, and the one that acts on it
    }
};

}  // namespace Reelcraft::Fishing::testing
