/*
 * Runs one seeded play to its end, and builds the command lines that repeat it. PlayBalanceSeed
 * prepares stored progress, world and bait, then loops: the observer reads the state the last step
 * left, the bot acts, and the world advances by a fixed time. The loop ends when the bot finishes,
 * on a quit, on a soft-lock or at the frame limit. The observer then closes the record before the
 * world shuts down.
 */
#include "app/balance_play.h"

#include <algorithm>
#include <ostream>
#include <sstream>

#include <fmt/format.h>

#include "app/autoplay_pilot.h"
#include "app/balance_observer.h"
#include "app/type_registration.h"
#include "engine/content/asset_cache.h"
#include "engine/runtime/world.h"
#include "fishing/bait_data/fishing_bait_data.h"
#include "flow/progress_keys.h"

namespace app {
namespace {

constexpr float kDt = 1.0f / 60.0f;
// The same bound as `reelcraft play` with the bot: an hour, or a quarter of an hour per level.
constexpr double kSecondsLimit = 60 * 60;
// The hour is the floor: four levels or fewer get 3600 s, about 216000 frames, while five get 4500
// s.
constexpr double kSecondsPerLevel = 15 * 60;

// The bot's own words for why it gave up, from its timeline.
std::string GaveUpReason(const std::string& timeline) {
    constexpr std::string_view kMarker = "gave up: ";
    // The last marker counts; earlier ones in the timeline are passed over.
    const size_t at = timeline.rfind(kMarker);
    if (at == std::string::npos) return "the bot gave up";
    const size_t start = at + kMarker.size();
    // With no newline after the marker, find gives npos and substr takes the rest of the text.
    return "the bot gave up: " + timeline.substr(start, timeline.find('\n', start) - start);
}

}  // namespace

// A scene or bait that does not load returns early with error set, no levels, and nothing written
// to the timeline.
PlayRecord PlayBalanceSeed(const BalancePlaySetup& setup, uint32_t seed, std::ostream& timeline) {
    EnsureTypesRegistered();
    PlayRecord record;
    record.seed = seed;
    record.bait = setup.bait;

    engine::WorldOptions options;
    options.contentDir = setup.contentDir;
    options.seed = seed;
    options.settings = engine::Settings::InMemory();
    if (setup.firstLevel > 1) {
        // Progress as a player who has played up to here has it.
        options.settings->SetInt(ProgressKeys::kFirstPlay, 1);
        options.settings->SetInt(ProgressKeys::kLevelNumber, setup.firstLevel);
    }
    // The options move into the world here, so stored progress has to be written before this.
    engine::World world(std::move(options));
    if (!world.LoadSceneNow(setup.scene)) {
        record.error = fmt::format("scene \"{}\" could not be loaded", setup.scene);
        return record;
    }
    std::shared_ptr<Reelcraft::Fishing::BaitData::FishingBaitData> bait;
    if (!setup.bait.empty()) {
        std::string error;
        bait = world.assets().Load<Reelcraft::Fishing::BaitData::FishingBaitData>(
            setup.bait, world.runtimeContext(), error);
        if (!bait) {
            record.error = fmt::format("bait \"{}\": {}", setup.bait, error);
            return record;
        }
    }

    // Both ends count: levels 2 to 4 make 3.
    const int levels = setup.lastLevel - setup.firstLevel + 1;
    AutoplaySettings settings;
    settings.levels = levels;
    std::ostringstream narration;
    std::string stuck;
    {
        // The inner scope destroys the bot and the observer before the world shuts down.
        AutoplayBot bot(settings, narration);
        BalanceObserver observer(record, setup.fightTimeout, bait);
        const int64_t limit =
            static_cast<int64_t>(std::max(kSecondsLimit, levels * kSecondsPerLevel) / kDt);
        for (int64_t frame = 0; frame < limit; ++frame) {
            if (bot.Finished(world) || world.platform().quitRequested()) break;
            // The observer goes before the bot so that it sees the frame as the step left it; a
            // soft-lock then ends the play without another step.
            observer.BeforeFrame(world);
            if (observer.softLocked()) break;
            bot.BeforeFrame(world);
            world.Step(kDt);
        }
        bot.SessionEnded(world);
        // An empty stuck means that the bot both succeeded and finished.
        if (!bot.Succeeded())
            stuck = GaveUpReason(narration.str());
        else if (!bot.Finished(world))
            stuck = "the session ran out of time";
        observer.Finish(world, stuck);
    }
    world.Shutdown();
    timeline << narration.str();
    return record;
}

std::string PlayReplayCommand(const BalancePlaySetup& setup, uint32_t seed, int throughLevel) {
    if (!setup.bait.empty() || setup.firstLevel != 1) return "";
    std::string command = fmt::format(
        "reelcraft play --headless --autoplay --seed {} --levels {} --data-dir \"$(mktemp -d)\"",
        seed, std::max(1, throughLevel));
    // Without --scene the bot starts at the first scene and the menus.
    command += " --scene " + setup.scene;
    if (setup.contentDir != std::filesystem::path(REELCRAFT_CONTENT_DIR))
        command += " --content " + setup.contentDir.string();
    return command;
}

std::string BalanceReplayCommand(const BalancePlaySetup& setup, uint32_t seed) {
    std::string command = fmt::format("reelcraft balance --replay {} --levels {}-{}", seed,
                                      setup.firstLevel, setup.lastLevel);
    // Defaults are left off the command, so this literal has to equal the default scene in
    // BalancePlaySetup.
    if (setup.scene != "08_GamePlay") command += " --scene " + setup.scene;
    if (!setup.bait.empty()) command += " --bait " + setup.bait;
    if (setup.fightTimeout != BalancePlaySetup::kDefaultFightTimeout)
        command += fmt::format(" --fight-timeout {}", setup.fightTimeout);
    if (setup.contentDir != std::filesystem::path(REELCRAFT_CONTENT_DIR))
        command += " --content " + setup.contentDir.string();
    return command;
}

}  // namespace app
