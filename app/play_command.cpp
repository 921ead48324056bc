/*
 * Runs one play session from start to exit code. RunPlay first settles whether the session is
 * windowed, headless or handed to the bot, then locks the data directory, opens the settings,
 * builds the world and loads the start scene. From there either the window front end owns the
 * frame loop or the loop here steps the world until a frame limit, a finished pilot or a quit
 * request. The order matters: the lock comes before the settings, and the pilot hears of the
 * session's end before the world shuts down.
 */
#include "app/play_command.h"

#include <algorithm>
#include <ostream>
#include <string>

#include <fmt/format.h>

#include "app/type_registration.h"
#include "engine/ads/ads_service.h"
#include "engine/core/log.h"
#include "engine/platform/data_dir.h"
#include "engine/platform/data_dir_lock.h"
#include "engine/platform/settings.h"
#include "engine/runtime/world.h"
#include "flow/progress_keys.h"

namespace app {
namespace {

// With the bot at the controls and no --frames, a run ends when the bot is done; this bounds a
// bot that never is: an hour of game time, or a quarter of an hour per level asked for.
constexpr double kAutoplaySecondsLimit = 60 * 60;
constexpr double kAutoplaySecondsPerLevel = 15 * 60;

// A level scene started directly, not through the mode selection, files its progress under the
// mode it belongs to, where the level selection looks for it.
void StoreModeOfLevelScene(engine::World& world, const std::string& scene, std::ostream& out) {
    const int mode = ProgressKeys::GameModeOfScene(scene);
    // Mode 0 marks a scene that is not a level of a game mode; nothing is stored for it.
    if (mode == 0) return;
    engine::Settings& store = world.settings();
    const int stored = store.GetInt(ProgressKeys::kSceneNumber);
    // A valid choice is kept even if it differs from the scene's own mode. A stored 7 or a missing
    // value, read as 0, is replaced.
    if (stored >= 1 && stored <= 3) return;
    store.SetInt(ProgressKeys::kSceneNumber, mode);
    out << fmt::format("{} is a level of game mode {}: stored SceneNumber {} (it was {}).\n", scene,
                       mode, mode, stored);
}

bool LoadStartScene(engine::World& world, const PlayOptions& options, std::ostream& out,
                    std::ostream& err) {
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
    // Done before the load, so the scene's objects already find the mode in the settings when they
    // start.
    StoreModeOfLevelScene(world, scene, out);
    if (!world.LoadSceneNow(scene)) {
        err << "reelcraft play: scene \"" << scene << "\" could not be loaded\n";
        return false;
    }
    return true;
}

int64_t HeadlessFrameCount(const PlayOptions& options) {
    if (options.frames) return *options.frames;
    if (options.autoplay) {
        // The larger bound wins: the default 3 levels come to 2700 seconds, so the hour applies,
        // while 5 levels get 4500 seconds.
        const double seconds = std::max(
            kAutoplaySecondsLimit, options.levels.value_or(PlayOptions::kDefaultAutoplayLevels) *
                                       kAutoplaySecondsPerLevel);
        return static_cast<int64_t>(seconds / options.dt);
    }
    // The float 1/60 lies slightly above the true value, so 5 / dt falls just short of 300. Adding
    // 0.5 makes the cast give 300 instead of 299.
    return static_cast<int64_t>(PlayOptions::kHeadlessSeconds / options.dt + 0.5);
}

// Why no window opens for this session; empty when one can.
std::string WhyNoWindow(const PlayFrontEnds& frontEnds) {
    if (!frontEnds.window) return "this build has no windowed player";
    std::string why;
    // An unset canOpenWindow counts as yes. When it is set and says no, it may leave its reason in
    // `why`; the next line covers an empty one.
    if (!frontEnds.canOpenWindow || frontEnds.canOpenWindow(why)) return "";
    return why.empty() ? "no window can be opened" : why;
}

std::string Capitalised(std::string text) {
    if (!text.empty() && text.front() >= 'a' && text.front() <= 'z') text.front() -= 'a' - 'A';
    return text;
}

}  // namespace

void AnswerAdsInGameTime(engine::World& world) {
    engine::AdsService& ads = engine::AdsService::Of(world);
    if (ads.config().synchronousWorker) return;
    // Changes one field in a copy of the current configuration, so the latencies and other
    // settings carry over.
    engine::AdsConfig config = ads.config();
    config.synchronousWorker = true;
    ads.Configure(config);
}

int RunPlay(const PlayOptions& requested, const PlayFrontEnds& frontEnds, std::ostream& out,
            std::ostream& err) {
    EnsureTypesRegistered();
    if (requested.autoplay && !frontEnds.autoplay) {
        err << "reelcraft play: --autoplay needs the autoplay bot, which this build does not "
               "have\n";
        return 1;
    }
    // Stays empty for --headless as well, since nothing is wrong then; `windowed` therefore has to
    // test both conditions.
    const std::string whyNoWindow = requested.headless ? "" : WhyNoWindow(frontEnds);
    const bool windowed = !requested.headless && whyNoWindow.empty();
    // These options have no meaning without a window, so the session is refused here instead of
    // falling back to headless play below.
    if ((requested.screenshot || requested.drive) && !windowed) {
        err << "reelcraft play: " << (requested.screenshot ? "--screenshot" : "--drive")
            << " needs the windowed player"
            << (requested.headless ? " (drop --headless)"
                : frontEnds.window ? ": " + whyNoWindow
                                   : std::string(", which this build does not have"))
            << '\n';
        return 1;
    }
    // The fallback changes the copy, while `requested` still tells what was asked for.
    PlayOptions options = requested;
    if (!requested.headless && !windowed) {
        // Nowhere to show the game: the bot plays it, so a plain `make play` still plays.
        options.headless = true;
        if (frontEnds.autoplay) {
            options.autoplay = true;
            // Worked out for the message; options.levels itself stays empty if --levels was not
            // given.
            const int levels = options.levels.value_or(PlayOptions::kDefaultAutoplayLevels);
            out << fmt::format("{}: playing {} level{} headless with the autoplay bot.\n",
                               Capitalised(whyNoWindow), levels, levels == 1 ? "" : "s");
        } else {
            out << fmt::format("{}: playing headless.\n", Capitalised(whyNoWindow));
        }
    }
    // With an error code, a failed lookup gives false and the message below instead of an
    // exception.
    std::error_code ec;
    if (!std::filesystem::is_directory(options.contentDir, ec)) {
        err << "reelcraft play: the content folder " << options.contentDir.string()
            << " does not exist\n";
        return 1;
    }

    const std::filesystem::path dataDir = engine::ResolveDataDir(options.dataDir);
    // Taken before the settings are opened, so a second game cannot start from values the first is
    // about to change. Being declared before the world, it is also destroyed after it.
    const engine::DataDirLock dataDirLock = engine::DataDirLock::Acquire(dataDir);
    if (dataDirLock.status() == engine::DataDirLock::Status::InUse) {
        err << "reelcraft play: another game is using the data directory " << dataDir.string()
            << "\n";
        return 1;
    }
    // Failing to get a lock is only worth a warning; a lock held by another game ended the session
    // above.
    if (dataDirLock.status() == engine::DataDirLock::Status::Unavailable) {
        engine::LogWarning("Playing without the data directory lock: " + dataDirLock.error());
    }
    engine::WorldOptions worldOptions;
    worldOptions.contentDir = options.contentDir;
    worldOptions.settings = engine::Settings::Open(dataDir / engine::kSettingsFileName);
    worldOptions.seed = options.seed;
    engine::World world(std::move(worldOptions));
    engine::AdsService::Of(world).ConfigureFromDataDir(dataDir);
    // Has to follow ConfigureFromDataDir, because it builds on the configuration in force at that
    // moment.
    if (!windowed) AnswerAdsInGameTime(world);
    if (!LoadStartScene(world, options, out, err)) return 1;

    std::unique_ptr<AutoplayPilot> pilot;
    // The factory is known to be set: a requested bot without one was refused at the top, and the
    // fallback turns the bot on only when it exists.
    if (options.autoplay) pilot = frontEnds.autoplay(world, options);

    if (windowed) {
        // The pilot stays owned here; the front end borrows it, or gets null when there is no bot.
        int code = frontEnds.window(world, options, pilot.get());
        if (pilot) pilot->SessionEnded(world);
        world.Shutdown();
        // A failed pilot turns 0 into 1 but does not replace an error code from the front end.
        if (code == 0 && pilot && !pilot->Succeeded()) code = 1;
        return code;
    }

    // Kept as a copy, because the game may have moved to another scene by the time of the report.
    const engine::ActiveScene startScene = world.activeScene();
    const double startTime = world.time().time;
    const int64_t limit = HeadlessFrameCount(options);
    int64_t frames = 0;
    while (frames < limit) {
        // Asked before the frame, so a pilot that is already done gets no further input and its
        // last frame is not followed by an idle one.
        if (pilot && pilot->Finished(world)) break;
        // The game asking to quit ends a session as closing the window would.
        if (world.platform().quitRequested()) break;
        if (pilot) pilot->BeforeFrame(world);
        world.Step(options.dt);
        ++frames;
    }
    if (pilot) pilot->SessionEnded(world);
    world.Shutdown();
    out << fmt::format("played scene {} (build index {}) headless: {} frames, {:.2f} game seconds",
                       startScene.name, startScene.buildIndex, frames,
                       world.time().time - startTime);
    if (world.activeScene().name != startScene.name)
        out << fmt::format(", ended in scene {}", world.activeScene().name);
    out << '\n';
    return pilot && !pilot->Succeeded() ? 1 : 0;
}

}  // namespace app
