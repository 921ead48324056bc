// Scene reading, refusal of bad content, scene loads, surviving objects and references.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "engine/content/content_loader.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/runtime/world.h"

namespace engine {
namespace {

// Test component with registered fields of several kinds: numbers, text, an object reference, a
// component reference, a list and an event. The initial values matter, as a field left out of a
// scene must keep the value given here.
struct Spot : Component {
    int count = 3;
    float weight = 1.5f;
    std::string label;
    Ref<Object> partner;
    Ref<Spot> other;
    std::vector<int> numbers;
    Event onPing;
    int created = 0;
    int sceneLoads = 0;
    int hits = 0;
    static inline int createdTotal = 0;
    void OnCreate() override {
        ++created;
        ++createdTotal;
    }
    void OnSceneLoaded() override { ++sceneLoads; }
    // Adds rather than assigns, so an event that fired twice with argument 4 would show 8 and fail
    // the test.
    void Hit(int amount) { hits += amount; }
    void Survive() { world().DontDestroyOnLoad(&object()); }
};

// A second component type, absent from the templates, so that an override can add a component
// instead of changing one.
struct Mark : Component {
    int size = 0;
};

class SceneTest : public ::testing::Test {
protected:
    // Runs before each test and writes the content files afresh, so a test may overwrite them
    // without affecting the next one. The world is built last, once its files exist.
    void SetUp() override {
        static std::once_flag once;
        // The registry outlives a single fixture while SetUp runs once per test, so the two types
        // are registered on the first run only.
        std::call_once(once, [] {
            TypeRegistry()
                .RegisterComponent<Spot>("TestSpot")
                .Field("count", &Spot::count)
                .Field("weight", &Spot::weight)
                .Field("label", &Spot::label)
                .Field("partner", &Spot::partner)
                .Field("other", &Spot::other)
                .Field("numbers", &Spot::numbers)
                .Field("onPing", &Spot::onPing)
                .Operation("Hit", &Spot::Hit)
                .Operation("Survive", &Spot::Survive);
            TypeRegistry().RegisterComponent<Mark>("TestMark").Field("size", &Mark::size);
        });
        // The process id keeps test runs going on at the same time apart. Within one process the
        // tests share this path, which is why TearDown must clear it.
        dir = std::filesystem::temp_directory_path() /
              ("reelcraft-scene-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "scenes");
        std::filesystem::create_directories(dir / "templates");
        // A dialog template holding a button template: ids two levels deep.
        Write("templates/button.json", R"({"objects": [
            {"id": "button", "name": "Button",
             "components": [{"type": "TestSpot", "fields": {"count": 1, "label": "plain"}}],
             "children": [{"id": "label", "name": "Label",
                           "components": [{"type": "TestSpot", "fields": {"count": 2}}]}]}]})");
        // The title's reference resume/label goes through the nested instance: resume is the id
        // given here, label the id inside button.json. The instance also renames the button's root
        // from Button to Resume.
        Write("templates/dialog.json", R"({"objects": [
            {"id": "panel", "name": "Dialog", "children": [
                {"template": "templates/button.json", "id": "resume", "name": "Resume"},
                {"id": "title", "name": "Title", "components": [
                    {"type": "TestSpot", "fields": {"partner": {"ref": "resume/label"}}}]}]}]})");
        Write("templates/leaky.json", R"({"objects": [{"id": "leak", "components": [
            {"type": "TestSpot", "fields": {"partner": {"ref": "hud"}}}]}]})");
        // A scene's place in the list is its build index: one is 0, two is 1, broken is 2. The
        // alias Second takes no index.
        Write("build.json",
              R"({"scenes": ["one", "two", "broken"], "aliases": {"Second": "two"}})");
        // A refers to B before B appears in the file, so references can be settled only once later
        // objects are known. The fields partner and other name the same id, b, but one holds an
        // object and the other a Spot, so the field's type decides what is bound. B lists no
        // fields and keeps the defaults.
        Write("scenes/one.json", R"({"objects": [
            {"id": "a", "name": "A", "tag": "Finish", "position": [1, 2, 3], "components": [
                {"type": "TestSpot", "fields": {"count": 7, "label": "first", "partner": {"ref": "b"},
                 "other": {"ref": "b"}, "numbers": [1, 2],
                 "onPing": [{"target": "b", "component": "TestSpot", "operation": "Hit", "argument": 4}]}}],
             "children": [{"id": "c", "name": "C", "active": false}]},
            {"id": "b", "name": "B", "components": [{"type": "TestSpot"}]}]})");
        Write("scenes/two.json", R"({"objects": [{"name": "Other"}]})");
        Write(
            "scenes/broken.json",
            R"({"objects": [{"name": "X", "components": [{"type": "TestSpot", "fields": {"count": "many"}}]}]})");
        WorldOptions options;
        options.contentDir = dir;
        world = std::make_unique<World>(std::move(options));
    }
    void TearDown() override {
        world.reset();
        std::filesystem::remove_all(dir);
    }
    // The folder in the name must exist already, since the stream does not create one. The
    // temporary stream closes at the end of the statement, so a later read sees the full text.
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name) << text;
    }
    // Gives the error of a failed parse or read, or an empty string when the read succeeds. The
    // text is never written to disk; scenes/t.json is just the name its errors start with.
    std::string ReadError(const std::string& text) {
        nlohmann::json doc;
        std::string error;
        if (!ParseJsonText(text, "scenes/t.json", doc, error)) return error;
        auto result = world->content().ReadDocument(doc, "scenes/t.json");
        // An EXPECT rather than an ASSERT, because a failing ASSERT returns without a value and
        // this function must return a string.
        EXPECT_TRUE(world->roots().empty()) << "a refused read leaves nothing behind";
        return result.ok ? "" : result.error;
    }

    std::filesystem::path dir;
    std::unique_ptr<World> world;
    CapturingLog log;
};

TEST_F(SceneTest, LoadsObjectsFieldsReferencesAndEvents) {
    ASSERT_TRUE(world->LoadSceneNow("one"));
    Object* a = world->FindByPath("A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->tag(), "Finish");
    EXPECT_EQ(a->transform().position(), Vector3(1, 2, 3));
    auto* spot = a->GetComponent<Spot>();
    ASSERT_NE(spot, nullptr);
    EXPECT_EQ(spot->count, 7);
    EXPECT_EQ(spot->weight, 1.5f) << "an unlisted field keeps its default";
    EXPECT_EQ(spot->numbers, (std::vector<int>{1, 2}));
    Object* b = world->FindByPath("B");
    EXPECT_EQ(spot->partner.Get(), b);
    EXPECT_EQ(spot->other.Get(), b->GetComponent<Spot>());
    spot->onPing.Raise();
    EXPECT_EQ(b->GetComponent<Spot>()->hits, 4);
    // C is found by its path although inactive; a lookup that skipped inactive objects would give
    // null here.
    EXPECT_FALSE(world->FindByPath("A/C")->activeInHierarchy());
    EXPECT_EQ(world->activeScene().name, "one");
    EXPECT_EQ(world->activeScene().buildIndex, 0);
}

TEST_F(SceneTest, BadContentGivesOneClearErrorNamingFileObjectAndField) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // The first text is 13 characters long, so the parser stops at column 14, just past its end.
    // For override paths the error names the template where the search ended: resume/caption finds
    // resume in dialog.json and then misses caption in button.json, whereas heading is already
    // missing in dialog.json itself. Faults inside an override are reported under the full id
    // path, d/title.
    const Case cases[] = {
        {R"({"objects": [)", "scenes/t.json: not valid JSON at line 1, column 14"},
        {R"({"objects": [{"id": "x", "components": [{"type": "Nope"}]}]})",
         "scenes/t.json: object 'x': unknown component type \"Nope\""},
        {R"({"objects": [{"id": "x", "components": [{"type": "TestSpot", "fields": {"size": 1}}]}]})",
         "scenes/t.json: object 'x': field 'TestSpot.size': unknown field"},
        {R"({"objects": [{"id": "x", "components": [{"type": "TestSpot", "fields": {"count": "a"}}]}]})",
         "scenes/t.json: object 'x': field 'TestSpot.count': expected an integer, found a string"},
        {R"({"objects": [{"id": "x", "components": [{"type": "TestSpot", "fields": {"partner": {"ref": "y"}}}]}]})",
         "scenes/t.json: object 'x': field 'TestSpot.partner': refers to the unknown object id "
         "\"y\""},
        {R"({"objects": [{"id": "x"}, {"id": "x"}]})",
         "scenes/t.json: object 'x': field 'id': duplicate id \"x\""},
        {R"({"objects": [{"id": "x", "template": "templates/none.json"}]})",
         "scenes/t.json: object 'x': field 'template': templates/none.json: file not found"},
        {R"({"objects": [{"id": "d", "template": "templates/dialog.json",
                          "overrides": {"resume/caption": {"active": false}}}]})",
         "scenes/t.json: object 'd': override 'resume/caption': no object with that id in "
         "template 'templates/button.json'"},
        {R"({"objects": [{"id": "d", "template": "templates/dialog.json",
                          "overrides": {"heading": {"active": false}}}]})",
         "scenes/t.json: object 'd': override 'heading': no object with that id in template "
         "'templates/dialog.json'"},
        {R"({"objects": [{"id": "d", "template": "templates/dialog.json"},
                         {"id": "x", "components": [{"type": "TestSpot", "fields": {
                             "partner": {"ref": "d/resume/caption"}}}]}]})",
         "scenes/t.json: object 'x': field 'TestSpot.partner': refers to the unknown object id "
         "\"d/resume/caption\""},
        {R"({"objects": [{"id": "d", "template": "templates/dialog.json",
                          "overrides": {"title": {"components": [
                              {"type": "TestSpot", "fields": {"count": "many"}}]}}}]})",
         "scenes/t.json: object 'd/title': field 'TestSpot.count': expected an integer, found a "
         "string"},
        {R"({"objects": [{"id": "d", "template": "templates/dialog.json",
                          "overrides": {"title": {"id": "t2"}}}]})",
         "scenes/t.json: object 'd/title': unknown key \"id\""},
        {R"({"objects": [{"id": "x", "overrides": {"y": {}}}]})",
         "scenes/t.json: object 'x': field 'overrides': only a template instance has overrides"},
        // A template is self-contained: it cannot name the scene's objects.
        {R"({"objects": [{"id": "hud"}, {"template": "templates/leaky.json"}]})",
         "templates/leaky.json: object 'leak': field 'TestSpot.partner': refers to the unknown "
         "object id \"hud\""},
    };
    for (const Case& c : cases) EXPECT_EQ(ReadError(c.text), c.expected) << c.text;
}

// Content names templates inside its own folder: neither an absolute path nor a symbolic link may
// lead a scene to read a file elsewhere.
TEST_F(SceneTest, TemplatesOutsideTheContentFolderAreRefused) {
    // A sibling whose path begins with the content folder's own path, so a check that merely
    // compared leading characters would wrongly count it as inside.
    const std::filesystem::path outside = dir.string() + "-outside";
    std::filesystem::create_directories(outside);
    std::ofstream(outside / "stray.json") << R"({"objects": [{"id": "stray"}]})";
    // A linked file and a linked folder both look like ordinary relative paths; only following the
    // links shows where they end.
    std::filesystem::create_symlink(outside / "stray.json", dir / "templates/linked_out.json");
    std::filesystem::create_directory_symlink(outside, dir / "templates/elsewhere");
    std::filesystem::create_symlink(dir / "templates/button.json", dir / "templates/alias.json");

    const std::string absolute = (outside / "stray.json").string();
    // Paths that are absolute or climb with .. are refused by their form, with one message; links
    // that lead out get another. templates/../../stray.json goes into templates, back to the
    // content folder, then above it, and no such file needs to exist for the refusal.
    const struct {
        std::string path;
        std::string error;
    } cases[] = {
        {absolute, absolute + ": not a path inside the content folder"},
        {"templates/linked_out.json",
         "templates/linked_out.json: leads outside the content folder"},
        {"templates/elsewhere/stray.json",
         "templates/elsewhere/stray.json: leads outside the content folder"},
        {"templates/../../stray.json",
         "templates/../../stray.json: not a path inside the content folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // The JSON library turns a list of name and value pairs into an object and other lists
        // into arrays, so these braces make an objects array with one object in it.
        const nlohmann::json scene = {{"objects", {{{"id", "x"}, {"template", c.path}}}}};
        EXPECT_EQ(ReadError(scene.dump()),
                  "scenes/t.json: object 'x': field 'template': " + c.error);
    }
    // TearDown removes dir alone, so the outside folder is removed here. The read below does not
    // need it, as alias.json points at button.json.
    std::filesystem::remove_all(outside);
    // A link that stays inside the folder is fine.
    const nlohmann::json aliased =
        nlohmann::json::parse(R"({"objects": [{"id": "x", "template": "templates/alias.json"}]})");
    const SceneReadResult result = world->content().ReadDocument(aliased, "scenes/t.json");
    EXPECT_TRUE(result.ok) << result.error;
}

TEST_F(SceneTest, ScenesReachIntoTemplateInstancesByIdPathAndOverrideTheirObjects) {
    nlohmann::json doc = nlohmann::json::parse(R"({"objects": [
        {"template": "templates/dialog.json", "id": "pause", "overrides": {
            "resume/label": {"active": false, "components": [
                {"type": "TestSpot", "fields": {"count": 9, "partner": {"ref": "hud"}}},
                {"type": "TestMark", "fields": {"size": 4}}]},
            "title": {"name": "Heading", "position": [0, 5, 0]}}},
        {"template": "templates/dialog.json", "id": "plain", "name": "Plain"},
        {"id": "hud", "name": "Hud", "components": [{"type": "TestSpot", "fields": {
            "partner": {"ref": "pause/resume/label"}, "other": {"ref": "pause/resume"},
            "onPing": [{"target": "pause/resume/label", "component": "TestSpot",
                        "operation": "Hit", "argument": 3}]}}]}]})");
    SceneReadResult result = world->content().ReadDocument(doc, "scenes/t.json");
    ASSERT_TRUE(result.ok) << result.error;
    // Reading yields staged roots; this step brings them into the world, so it must come before
    // the lookups and the event below.
    world->WakeStaged(result.roots);

    // Lookups go by names and references by ids: the object the scene calls pause/resume/label is
    // Dialog/Resume/Label here, since pause keeps the template's name. The second instance is
    // named Plain to tell them apart.
    Object* label = world->FindByPath("Dialog/Resume/Label");
    Object* hud = world->FindByPath("Hud");
    ASSERT_TRUE(label && hud);
    EXPECT_FALSE(label->activeSelf());
    auto* labelSpot = label->GetComponent<Spot>();
    EXPECT_EQ(labelSpot->count, 9) << "the override's field value wins over the template's";
    EXPECT_EQ(labelSpot->partner.Get(), hud) << "an override is read in the scene's ids";
    // The template gives one TestSpot; the override's TestSpot merges into it and its TestMark is
    // new, so the count is 1 + 1 = 2 and not 3.
    ASSERT_EQ(label->components().size(), 2u) << "a new type is added, a known one overridden";
    ASSERT_NE(label->GetComponent<Mark>(), nullptr);
    EXPECT_EQ(label->GetComponent<Mark>()->size, 4);

    Object* heading = world->FindByPath("Dialog/Heading");
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->transform().localPosition(), Vector3(0, 5, 0));
    EXPECT_EQ(heading->GetComponent<Spot>()->partner.Get(), label)
        << "inside the template its own path reaches the nested instance";

    auto* hudSpot = hud->GetComponent<Spot>();
    EXPECT_EQ(hudSpot->partner.Get(), label);
    EXPECT_EQ(hudSpot->other.Get(), world->FindByPath("Dialog/Resume")->GetComponent<Spot>());
    // The label is inactive here, and the operation must still run: hits goes from 0 to 3.
    hudSpot->onPing.Raise();
    EXPECT_EQ(labelSpot->hits, 3);

    // The other instance of the same template is as the template has it.
    Object* plainLabel = world->FindByPath("Plain/Resume/Label");
    ASSERT_NE(plainLabel, nullptr);
    EXPECT_TRUE(plainLabel->activeSelf());
    EXPECT_EQ(plainLabel->GetComponent<Spot>()->count, 2);
    EXPECT_EQ(plainLabel->components().size(), 1u);
    EXPECT_NE(world->FindByPath("Plain/Title"), nullptr);
}

TEST_F(SceneTest, RefusedLoadKeepsTheCurrentScene) {
    ASSERT_TRUE(world->LoadSceneNow("one"));
    // The result is not checked here, as the refusal is judged after Step: the old scene stands
    // and the error is in the log.
    world->LoadScene("broken");
    world->Step();
    EXPECT_EQ(world->activeScene().name, "one");
    EXPECT_NE(world->FindByPath("A"), nullptr);
    // The broken object has no id, so the error names it by its name, X.
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "scenes/broken.json: object 'X': field 'TestSpot.count': expected an "
                             "integer, found a string"));
    // Refused at the call itself: missing is not in the build list, and 7 is past its last index,
    // 2. The Step that follows shows that neither left a load waiting.
    EXPECT_FALSE(world->LoadScene("missing"));
    EXPECT_FALSE(world->LoadScene(7));
    world->Step();
    EXPECT_EQ(world->activeScene().name, "one");
}

TEST_F(SceneTest, LoadAppliesAtEndOfFrameAndSurvivorsHearOfIt) {
    ASSERT_TRUE(world->LoadSceneNow("one"));
    Object* a = world->FindByPath("A");
    // A Ref can still be asked after its object is destroyed, where a raw pointer to B would
    // dangle after Step.
    Ref<Object> b(world->FindByPath("B"));
    a->GetComponent<Spot>()->Survive();
    world->LoadScene(1);
    EXPECT_EQ(world->activeScene().name, "one") << "not torn down inside the caller";
    world->Step();
    EXPECT_EQ(world->activeScene().name, "two");
    EXPECT_FALSE(b) << "the old scene's objects are gone";
    ASSERT_NE(world->FindByPath("A"), nullptr);
    // Two scenes have been loaded by now, yet the count is 1: A hears of the load it survives, not
    // of the one that created it.
    EXPECT_EQ(world->FindByPath("A")->GetComponent<Spot>()->sceneLoads, 1);
    EXPECT_NE(world->FindByPath("Other"), nullptr);
}

TEST_F(SceneTest, AnAliasLoadsItsSceneUnderTheSceneOwnName) {
    ASSERT_TRUE(world->LoadSceneNow("one"));
    ASSERT_TRUE(world->LoadScene("Second"));
    world->Step();
    EXPECT_EQ(world->activeScene().name, "two");
    EXPECT_EQ(world->activeScene().buildIndex, 1);
    EXPECT_EQ(world->buildList().IndexOf("Second"), -1) << "an alias is no scene of the list";
    ASSERT_TRUE(world->LoadSceneNow("Second"));
    EXPECT_EQ(world->activeScene().name, "two");
}

TEST_F(SceneTest, BuildListRefusesAliasesOfUnlistedScenes) {
    // Menu fails first because menu is not listed, then because 1 is not a name, both with the
    // same message. In the third text the alias would hide a listed scene; in the last the aliases
    // are an array.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"scenes": ["one"], "aliases": {"Menu": "menu"}})",
         "build.json: field 'aliases': alias 'Menu' must name a scene of \"scenes\""},
        {R"({"scenes": ["one"], "aliases": {"Menu": 1}})",
         "build.json: field 'aliases': alias 'Menu' must name a scene of \"scenes\""},
        {R"({"scenes": ["one", "two"], "aliases": {"one": "two"}})",
         "build.json: field 'aliases': 'one' is a scene of its own and cannot be an alias"},
        {R"({"scenes": ["one"], "aliases": ["one"]})",
         "build.json: field 'aliases': an object of alias names and the scenes they load"},
    };
    for (const auto& [text, expected] : cases) {
        Write("build.json", text);
        BuildList list;
        EXPECT_FALSE(BuildList::Read(dir / "build.json", list)) << text;
        EXPECT_TRUE(log.Contains(LogLevel::Error, expected)) << text;
    }
}

TEST_F(SceneTest, ReloadsReuseTheParsedFileUntilItIsWrittenAgain) {
    ASSERT_TRUE(world->LoadSceneNow("two"));
    ASSERT_NE(world->FindByPath("Other"), nullptr);
    // The same size and a different name: only the file's time tells the caches apart, so the
    // time is moved on explicitly rather than trusted to the clock's resolution.
    Write("scenes/two.json", R"({"objects": [{"name": "Fresh"}]})");
    const auto file = dir / "scenes/two.json";
    std::filesystem::last_write_time(
        file, std::filesystem::last_write_time(file) + std::chrono::seconds(5));
    ASSERT_TRUE(world->LoadSceneNow("two"));
    EXPECT_EQ(world->FindByPath("Other"), nullptr);
    EXPECT_NE(world->FindByPath("Fresh"), nullptr);
    // Unchanged since: the reload builds the same objects again from the kept document.
    ASSERT_TRUE(world->LoadSceneNow("two"));
    EXPECT_NE(world->FindByPath("Fresh"), nullptr);
    // One root shows that the reload replaced the scene's objects instead of adding to them.
    EXPECT_EQ(world->roots().size(), 1u);
}

}  // namespace
}  // namespace engine
