#include "app/play_command.h"

#include <ostream>

#include <fmt/format.h>

#include "app/type_registration.h"
#include "engine/data_dir.h"
#include "engine/settings.h"
#include "engine/world.h"

namespace app {
namespace {

// With the bot at the controls and no --frames, a run ends when the bot is done; this bounds a
// bot that never is (an hour of game frames).
constexpr int64_t kAutoplayFrameLimit = 60 * 60 * 60;

bool LoadStartScene(engine::World& world, const PlayOptions& options, std::ostream& err) {
    const engine::BuildList& list = world.buildList();
    std::string scene;
    if (options.scene) {
        scene = *options.scene;
        if (list.IndexOf(scene) < 0) {
            err << "reelcraft play: scene \"" << scene << "\" is not in the build list of "
                << options.contentDir.string() << "\n";
            return false;
        }
    } else if (!list.scenes.empty()) {
        scene = list.scenes.front();
    } else {
        err << "reelcraft play: the build list of " << options.contentDir.string()
            << " has no scenes\n";
        return false;
    }
    if (!world.LoadSceneNow(scene)) {
        err << "reelcraft play: scene \"" << scene << "\" could not be loaded\n";
        return false;
    }
    return true;
}

int64_t HeadlessFrameCount(const PlayOptions& options) {
    if (options.frames) return *options.frames;
    if (options.autoplay) return kAutoplayFrameLimit;
    return static_cast<int64_t>(PlayOptions::kHeadlessSeconds / options.dt + 0.5);
}

}  // namespace

int RunPlay(const PlayOptions& options, const PlayFrontEnds& frontEnds, std::ostream& out,
            std::ostream& err) {
    EnsureTypesRegistered();
    const bool windowed = !options.headless && frontEnds.window;
    if (options.autoplay && !frontEnds.autoplay) {
        err << "reelcraft play: --autoplay needs the autoplay bot, which this build does not "
               "have\n";
        return 1;
    }
    if (options.screenshot && !windowed) {
        err << "reelcraft play: --screenshot needs the windowed player"
            << (options.headless ? " (drop --headless)" : ", which this build does not have")
            << '\n';
        return 1;
    }
    std::error_code ec;
    if (!std::filesystem::is_directory(options.contentDir, ec)) {
        err << "reelcraft play: the content folder " << options.contentDir.string()
            << " does not exist\n";
        return 1;
    }

    const std::filesystem::path dataDir = engine::ResolveDataDir(options.dataDir);
    engine::WorldOptions worldOptions;
    worldOptions.contentDir = options.contentDir;
    worldOptions.settings = engine::Settings::Open(dataDir / engine::kSettingsFileName);
    worldOptions.seed = options.seed;
    engine::World world(std::move(worldOptions));
    if (!LoadStartScene(world, options, err)) return 1;

    std::unique_ptr<AutoplayPilot> pilot;
    if (options.autoplay) pilot = frontEnds.autoplay(world, options);

    if (windowed) {
        const int code = frontEnds.window(world, options, pilot.get());
        world.Shutdown();
        return code;
    }

    const engine::ActiveScene startScene = world.activeScene();
    const double startTime = world.time().time;
    const int64_t limit = HeadlessFrameCount(options);
    int64_t frames = 0;
    while (frames < limit) {
        if (pilot && pilot->Finished(world)) break;
        // The game asking to quit ends a session as closing the window would.
        if (world.platform().quitRequested()) break;
        if (pilot) pilot->BeforeFrame(world);
        world.Step(options.dt);
        ++frames;
    }
    world.Shutdown();
    out << fmt::format("played scene {} (build index {}) headless: {} frames, {:.2f} game seconds",
                       startScene.name, startScene.buildIndex, frames,
                       world.time().time - startTime);
    if (world.activeScene().name != startScene.name)
        out << fmt::format(", ended in scene {}", world.activeScene().name);
    out << '\n';
    return 0;
}

}  // namespace app
