/*
 * Fills the window hooks of PlayFrontEnds with two closures over one shared WindowModule.
 * Whichever closure runs first triggers the dlopen and the entry point lookup; after that both
 * reuse the stored entry or the stored error text. A failed load becomes a reason string for
 * canOpenWindow and exit status 1 for window.
 */
#include "app/window_module_loader.h"

#include <dlfcn.h>

#include <filesystem>
#include <iostream>
#include <memory>

#include "frontend/window_module.h"

namespace app {
namespace {

// Opened once and kept for the run: the player's code must stay mapped while it runs.
struct WindowModule {
    std::string moduleName;
    bool tried = false;
    const frontend::WindowPlayerEntry* entry = nullptr;
    std::string error;

    const frontend::WindowPlayerEntry* Open() {
        // A failed attempt is remembered too: entry stays null and error keeps the first reason.
        if (tried) return entry;
        tried = true;
        std::error_code ec;
        const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
        // If the link cannot be read, the bare name goes to dlopen, which searches the usual
        // library paths for a name without a slash.
        const std::filesystem::path file =
            ec ? std::filesystem::path(moduleName) : exe.parent_path() / moduleName;
        void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* why = dlerror();
            error = "the windowed player could not be loaded (" +
                    std::string(why ? why : file.string()) + ")";
            return nullptr;
        }
        using EntryFunction = const frontend::WindowPlayerEntry* (*)();
        auto find = reinterpret_cast<EntryFunction>(dlsym(handle, "ReelcraftWindowPlayer"));
        if (!find) {
            error = "the windowed player module " + file.string() + " has no entry point";
            return nullptr;
        }
        entry = find();
        return entry;
    }
};

}  // namespace

void UseWindowModule(PlayFrontEnds& frontEnds, std::string moduleName) {
    // Shared ownership keeps the module state alive as long as either closure exists.
    auto module = std::make_shared<WindowModule>();
    module->moduleName = std::move(moduleName);
    frontEnds.canOpenWindow = [module](std::string& why) {
        const frontend::WindowPlayerEntry* entry = module->Open();
        if (!entry) {
            why = module->error;
            return false;
        }
        return entry->canOpen(why);
    };
    frontEnds.window = [module](engine::World& world, const PlayOptions& options,
                                AutoplayPilot* pilot) {
        const frontend::WindowPlayerEntry* entry = module->Open();
        if (!entry) {
            std::cerr << "reelcraft play: " << module->error << '\n';
            return 1;
        }
        return entry->run(world, options, pilot);
    };
}

}  // namespace app
