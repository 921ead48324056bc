// Registration: a type described beside its class reads and writes its fields by name; run-time
// state is refused in scene files but reached by scenarios; a name or a type taken twice is refused
// with one line naming both and leaves the first registration as it was; an enumeration's name
// list must match its count.
#include <gtest/gtest.h>

#include <mutex>
#include <string>

#include "engine/content/content_loader.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/register_engine.h"
#include "engine/runtime/world.h"

namespace engine {
namespace {

enum class Tide { Low, High, Slack };
// RegisterEnum accepts a name list only when its length equals this count, so an enumerator added
// to Tide needs both this number and the name lists changed.
constexpr int EnumCount(Tide) {
    return 3;
}
// Has no EnumCount overload, so that the last assertion below can show it being refused.
enum class Uncounted { One };

// Whether RegisterEnum<E> takes a list of N names.
template <class E, size_t N>
concept TakesNames = requires(Registry& r, const char* const (&names)[N]) {
    r.RegisterEnum<E>(names);
};
static_assert(TakesNames<Tide, 3>);
static_assert(!TakesNames<Tide, 2> && !TakesNames<Tide, 4>, "a name missing or one too many");
static_assert(!TakesNames<Uncounted, 1>, "an enumeration without a count");

struct Mooring {
    static void Describe(TypeBuilder<Mooring>& b) {
        REELCRAFT_FIELD(b, length);
        // State can be read and written by name at run time, but a scene file that sets it is
        // refused, even when the record is nested in a component.
        b.State("strain", &Mooring::strain);
    }
    float length = 2;
    float strain = 0;
};

class Buoy : public Component {
public:
    static void Describe(TypeBuilder<Buoy>& b) {
        REELCRAFT_FIELD(b, depth);
        REELCRAFT_FIELD(b, tide);
        REELCRAFT_FIELD(b, mooring);
        // Describe is a member of the class, so it may take the address of a private field.
        b.Field("label", &Buoy::label_);  // private, and named unlike its member
        b.State("bobs", &Buoy::bobs);
        b.Operation("Bob", &Buoy::Bob);
    }
    float depth = 1;
    Tide tide = Tide::Low;
    Mooring mooring;
    int bobs = 0;
    void Bob() { ++bobs; }
    const std::string& label() const { return label_; }

private:
    std::string label_;
};

// The rival type in the name clashes below, and the class that is used before it is registered.
class Anchor : public Component {};

void RegisterTestTypes() {
    // The shared registry outlives each test and a repeated registration is an error, so the tests
    // that use these types go through this one guarded call.
    static std::once_flag once;
    std::call_once(once, [] {
        Registry& registry = TypeRegistry();
        registry.RegisterEnum<Tide>({"Low", "High", "Slack"});
        registry.RegisterRecord<Mooring>("TestMooring");
        registry.RegisterComponent<Buoy>("TestBuoy");
    });
}

class Registration : public ::testing::Test {
protected:
    void SetUp() override { RegisterTestTypes(); }

    // Reads a one-object scene whose buoy sets `fields`.
    SceneReadResult Read(const std::string& fields) {
        // The document is left open where the fields value belongs and closed after it, so the
        // argument must be a whole JSON object, braces included.
        const Json doc = Json::parse(R"({"objects": [{"id": "buoy", "name": "Buoy", "components": [
            {"type": "TestBuoy", "fields": )" +
                                     fields + "}]}]}");
        return world.content().ReadDocument(doc, "scenes/t.json");
    }

    Buoy* Load(const std::string& fields) {
        SceneReadResult result = Read(fields);
        // A fatal assertion can't be used in a function that returns a value. A failed read is
        // therefore reported here and returned as null, which the callers assert on.
        EXPECT_TRUE(result.ok) << result.error;
        return result.ok ? result.roots.front()->GetComponent<Buoy>() : nullptr;
    }

    // Declared before the world, so it is still capturing while the world is destroyed.
    CapturingLog log;
    World world;
};

TEST_F(Registration, ADescribedTypeReadsWritesAndCallsByName) {
    Buoy* buoy = Load(R"({"depth": 4.5, "tide": "Slack", "label": "north",
                          "mooring": {"length": 7}})");
    ASSERT_NE(buoy, nullptr);
    // 4.5 and 3.25 are exact in binary, so plain equality holds after the trip through JSON.
    EXPECT_EQ(buoy->depth, 4.5f);
    EXPECT_EQ(buoy->tide, Tide::Slack);
    EXPECT_EQ(buoy->label(), "north");
    EXPECT_EQ(buoy->mooring.length, 7.0f);

    std::string error;
    ASSERT_TRUE(WriteField(*buoy, "depth", Json(3.25), error)) << error;
    ASSERT_TRUE(CallOperation(*buoy, "Bob", Json(), error)) << error;
    Json value;
    ASSERT_TRUE(ReadField(*buoy, "depth", value, error)) << error;
    EXPECT_EQ(value.get<float>(), 3.25f);
    ASSERT_TRUE(ReadField(*buoy, "label", value, error)) << error;
    EXPECT_EQ(value, "north");
    ASSERT_TRUE(ReadField(*buoy, "bobs", value, error)) << error;
    // Counts the one Bob call made by name above. State is read through the same ReadField as
    // ordinary fields.
    EXPECT_EQ(value, 1);
    ASSERT_TRUE(ReadField(*buoy, "mooring", value, error)) << error;
    // Reading a record gives its state as well as its fields, so strain appears with its default
    // of 0 although the scene never set it.
    EXPECT_EQ(value, Json::parse(R"({"length": 7.0, "strain": 0.0})"));
}

TEST_F(Registration, RunTimeStateIsALoadErrorInASceneFile) {
    // The second case puts the state inside a record: the message then names the component's field
    // first and the record's member after it.
    const struct {
        const char* fields;
        const char* error;
    } cases[] = {
        {R"({"depth": 2, "bobs": 3})",
         "scenes/t.json: object 'buoy': field 'TestBuoy.bobs': run-time state, not a scene field"},
        {R"({"mooring": {"length": 3, "strain": 0.5}})",
         "scenes/t.json: object 'buoy': field 'TestBuoy.mooring': strain: run-time state, not a "
         "scene field"},
    };
    for (const auto& c : cases) {
        SceneReadResult result = Read(c.fields);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.error, c.error);
        EXPECT_TRUE(result.roots.empty()) << "a refused scene leaves nothing behind";
    }
}

TEST_F(Registration, ScenarioStepsStillSetRunTimeState) {
    Buoy* buoy = Load(R"({"mooring": {"length": 3}})");
    ASSERT_NE(buoy, nullptr);
    std::string error;
    ASSERT_TRUE(WriteField(*buoy, "bobs", Json(5), error)) << error;
    // The record is merged, not replaced: only strain is given, so length keeps the 3 read from
    // the scene instead of falling back to its default of 2.
    ASSERT_TRUE(WriteField(*buoy, "mooring", Json::parse(R"({"strain": 0.75})"), error)) << error;
    EXPECT_EQ(buoy->bobs, 5);
    EXPECT_EQ(buoy->mooring.strain, 0.75f);
    EXPECT_EQ(buoy->mooring.length, 3.0f) << "a field the step leaves out keeps its value";
}

TEST(RegistrationErrors, ANameOrATypeTakenTwiceIsOneLineNamingBothAndChangesNothing) {
    CapturingLog log;
    // A registry of its own, so the errors provoked here don't stay in the shared one.
    Registry registry;
    registry.RegisterComponent<Buoy>("Buoy");
    // Taken before the clashes, so that describing Buoy a second time would show up as a different
    // count at the end.
    const size_t fields = registry.Find("Buoy")->fields.size();
    registry.RegisterEnum<Tide>({"Low", "High", "Slack"});

    // Four refusals in the order of the expected lines: a taken name for a new type, a taken type
    // under a new name, the same pair again, and an enumeration given a second list.
    registry.RegisterComponent<Anchor>("Buoy");
    registry.RegisterComponent<Buoy>("Float");
    registry.RegisterComponent<Buoy>("Buoy");
    registry.RegisterEnum<Tide>({"Ebb", "Flood", "Still"});

    const std::vector<std::string> expected = {
        "type registry: \"Buoy\" names two types: engine::(anonymous namespace)::Buoy and "
        "engine::(anonymous namespace)::Anchor",
        "type registry: engine::(anonymous namespace)::Buoy is registered twice, as \"Buoy\" and "
        "as \"Float\"",
        "type registry: engine::(anonymous namespace)::Buoy is registered twice as \"Buoy\"",
        "type registry: the enumeration engine::(anonymous namespace)::Tide is registered twice",
    };
    EXPECT_EQ(registry.errors(), expected);
    // Fatal, because the loop below indexes the log by the number of expected lines.
    ASSERT_EQ(log.lines().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(log.lines()[i].level, LogLevel::Error);
        EXPECT_EQ(log.lines()[i].text, expected[i]);
    }
    const TypeInfo* buoy = registry.Find("Buoy");
    ASSERT_NE(buoy, nullptr);
    EXPECT_EQ(buoy->type, std::type_index(typeid(Buoy)));
    EXPECT_EQ(buoy->fields.size(), fields) << "neither reset nor described twice";
    // Neither the refused name nor the refused type has left an entry, and Tide still answers with
    // its first list.
    EXPECT_EQ(registry.Find("Float"), nullptr);
    EXPECT_EQ(registry.Find(typeid(Anchor)), nullptr);
    EXPECT_EQ(registry.EnumNames(typeid(Tide))->front(), "Low");
}

TEST(RegistrationErrorsDeathTest, ARefusedRegistrationStopsTheProcessAtStartUp) {
    // This test has no fixture, so it registers the types itself; otherwise TestBuoy would be free
    // when the test runs alone and there would be no clash.
    RegisterTestTypes();
    // The block runs in a child process, so neither the error it leaves in the shared registry nor
    // the exit reaches the other tests.
    EXPECT_EXIT(
        {
            TypeRegistry().RegisterComponent<Anchor>("TestBuoy");
            StopOnRegistrationErrors();
        },
        ::testing::ExitedWithCode(1), "\"TestBuoy\" names two types: .*Buoy and .*Anchor");
}

TEST(RegistrationErrors, AClassUsedBeforeItsRegistrationTakesItsName) {
    Registry registry;
    // Creates the entry before the class has a name. Registering it must fill in that same entry,
    // since a new one would leave pointers to the old without the name.
    const TypeInfo& unnamed = registry.Ensure<Anchor>();
    registry.RegisterComponent<Anchor>("Anchor");
    EXPECT_TRUE(registry.errors().empty());
    EXPECT_EQ(registry.Find("Anchor"), &unnamed) << "the entry live components point at";
}

}  // namespace
}  // namespace engine
