/*
 * Reads a JSON list of steps and plays them one after another, driven by one BeforeFrame call per
 * frame. Load turns the list into ScriptSteps and rejects the whole file at the first bad one.
 * BeforeFrame runs the current step from step_, frame_ and held_, pushing SDL events through Mouse
 * and Key; Next moves on and Fail ends the script. Steps that wait on the screen search it with
 * FindDrawnText, and a shot leaves its path for TakeShot.
 */
#include "frontend/event_script.h"

#include <cmath>
#include <fstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/runtime/world.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_service.h"
#include "frontend/fixed_step_clock.h"

namespace frontend {
namespace {

using nlohmann::json;

// Rounds to the nearest whole step: at 60 Hz, 0.3 s is 18 frames and 0.2 s is 12.
int64_t Frames(float seconds) {
    return static_cast<int64_t>(std::lround(seconds / FixedStepClock::kStep));
}

// An unknown name sets error and returns 0; ReadStep carries on and fails at its end.
uint8_t ButtonNamed(const std::string& name, std::string& error) {
    if (name == "left") return SDL_BUTTON_LEFT;
    if (name == "right") return SDL_BUTTON_RIGHT;
    error = "unknown button \"" + name + "\" (left or right)";
    return 0;
}

// The first key matched in this order decides the kind, so a step with both "hold" and "reel" is a
// hold. The result is judged by error alone, so it must come in empty. Values of the wrong type
// throw, and Load catches that.
bool ReadStep(const json& j, ScriptStep& step, std::string& error) {
    step.what = j.dump();
    // Left unset, the point becomes the middle of the screen in BeforeFrame.
    if (j.contains("at"))
        step.at = engine::Vector2{j["at"].at(0).get<float>(), j["at"].at(1).get<float>()};
    step.within = j.value("within", step.within);
    if (j.contains("hold")) {
        step.kind = ScriptStep::Kind::Hold;
        step.button = ButtonNamed(j["hold"].get<std::string>(), error);
        step.seconds = j.value("seconds", 1.0f);
    } else if (j.contains("reel")) {
        step.kind = ScriptStep::Kind::Reel;
        step.button = ButtonNamed(j["reel"].get<std::string>(), error);
        step.on = j.value("on", step.on);
        step.off = j.value("off", step.off);
        step.text = j.value("until", std::string());
        if (step.text.empty()) error = "a reel step needs \"until\"";
    } else if (j.contains("waitFor")) {
        step.kind = ScriptStep::Kind::WaitFor;
        step.text = j["waitFor"].get<std::string>();
    } else if (j.contains("click")) {
        step.kind = ScriptStep::Kind::Click;
        step.text = j["click"].get<std::string>();
    } else if (j.contains("key")) {
        step.kind = ScriptStep::Kind::Key;
        step.key = SDL_GetKeyFromName(j["key"].get<std::string>().c_str());
        if (step.key == SDLK_UNKNOWN) error = "unknown key " + j["key"].dump();
    } else if (j.contains("wait")) {
        step.kind = ScriptStep::Kind::Wait;
        step.seconds = j["wait"].get<float>();
    } else if (j.contains("shot")) {
        step.kind = ScriptStep::Kind::Shot;
        step.file = j["shot"].get<std::string>();
    } else {
        error = "unknown step (hold, reel, waitFor, click, key, wait or shot)";
    }
    return error.empty();
}

}  // namespace

// A refused step is reported with its number counted from one. Malformed JSON, a missing "steps"
// or a wrong type arrives as an exception and also gives null with a reason. An empty list gives a
// script that is finished from the start.
std::optional<EventScript> EventScript::Load(const std::filesystem::path& file,
                                             std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = file.string() + ": cannot be read";
        return std::nullopt;
    }
    EventScript script;
    try {
        const json doc = json::parse(in);
        const json& steps = doc.at("steps");
        for (size_t i = 0; i < steps.size(); ++i) {
            ScriptStep step;
            std::string why;
            if (!ReadStep(steps[i], step, why)) {
                error = fmt::format("{}: step {}: {}", file.string(), i + 1, why);
                return std::nullopt;
            }
            script.steps_.push_back(std::move(step));
        }
    } catch (const json::exception& e) {
        error = file.string() + ": " + e.what();
        return std::nullopt;
    }
    return script;
}

// Each match overwrites the one before, so of several the last in draw order wins. Text with no
// alpha left does not count, and a world without a UiService finds nothing.
std::optional<engine::Vector2> FindDrawnText(engine::World& world, const std::string& text,
                                             bool exact) {
    engine::UiService* ui = world.FindService<engine::UiService>();
    if (!ui) return std::nullopt;
    std::optional<engine::Vector2> found;
    ui->VisitDrawOrder([&](const engine::UiDrawItem& item) {
        const auto* drawn = dynamic_cast<const engine::Text*>(item.graphic);
        if (!drawn || item.alpha <= 0) return;
        const std::string& shown = drawn->text();
        if (exact ? shown == text : shown.find(text) != std::string::npos)
            found = item.layout.ScreenRect().center();
    });
    return found;
}

// Uses the screen, scale and window id BeforeFrame stored for this frame. On a drawable 1200 high
// at scale 2, the point {400, 300} becomes window position {200, 450}.
void EventScript::Mouse(Uint32 type, uint8_t button, engine::Vector2 at) {
    // Screen pixels (bottom-left) to window units (top-left).
    const int x = static_cast<int>(std::lround(at.x / scale_.x));
    const int y = static_cast<int>(std::lround((screen_.y - at.y) / scale_.y));
    SDL_Event e{};
    if (type == SDL_MOUSEMOTION) {
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = windowId_;
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.type = type;
        e.button.windowID = windowId_;
        e.button.button = button;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
    }
    SDL_PushEvent(&e);
}

// Fills in both keycode and scancode, so a handler that reads either one sees the key.
void EventScript::Key(Uint32 type, SDL_Keycode key) {
    SDL_Event e{};
    e.type = type;
    e.key.windowID = windowId_;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    SDL_PushEvent(&e);
}

void EventScript::Next() {
    ++step_;
    frame_ = 0;
    held_ = false;
}

// step_ stays on the failed step, whose number and text go into the message. The non-empty error_
// makes finished() true, so later frames do nothing.
void EventScript::Fail(const std::string& why) {
    error_ = fmt::format("step {} {}: {}", step_ + 1, steps_[step_].what, why);
}

// The swap empties shot_, so a second call returns an empty path and shotPending() turns false.
std::filesystem::path EventScript::TakeShot() {
    std::filesystem::path shot;
    shot.swap(shot_);
    return shot;
}

void EventScript::BeforeFrame(engine::World& world, engine::Vector2 screen, engine::Vector2 scale,
                              Uint32 windowId) {
    screen_ = screen;
    scale_ = scale;
    windowId_ = windowId;
    if (finished()) return;
    const ScriptStep& s = steps_[step_];
    const engine::Vector2 at = s.at.value_or(screen * 0.5f);
    // With the default 10 s this turns true at frame 600. The cases below search for their text
    // before testing it, so a text that appears in that very frame still passes.
    const bool late = frame_ >= Frames(s.within);
    switch (s.kind) {
        case ScriptStep::Kind::Hold:
            // One second presses at frame 0 and releases at frame 60. The release sits in the else
            // branch, so even zero seconds keeps the button down for one frame.
            if (frame_ == 0) {
                Mouse(SDL_MOUSEMOTION, 0, at);
                Mouse(SDL_MOUSEBUTTONDOWN, s.button, at);
            } else if (frame_ >= Frames(s.seconds)) {
                Mouse(SDL_MOUSEBUTTONUP, s.button, at);
                Next();
                return;
            }
            break;
        case ScriptStep::Kind::Reel: {
            if (FindDrawnText(world, s.text, false)) {
                if (held_) Mouse(SDL_MOUSEBUTTONUP, s.button, at);
                Next();
                return;
            }
            if (late) return Fail(fmt::format("\"{}\" not shown within {} s", s.text, s.within));
            // With 0.3 on and 0.2 off the cycle is 30 frames: down in frames 0 to 17, up in 18 to
            // 29. If both round to zero, the cycle > 0 test avoids a division by zero and the
            // button stays up.
            const int64_t cycle = Frames(s.on) + Frames(s.off);
            const bool down = cycle > 0 && frame_ % cycle < Frames(s.on);
            if (frame_ == 0) Mouse(SDL_MOUSEMOTION, 0, at);
            // An event is pushed only when the state changes, so a long press is a single
            // button-down.
            if (down != held_) Mouse(down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP, s.button, at);
            held_ = down;
            break;
        }
        case ScriptStep::Kind::WaitFor:
            if (FindDrawnText(world, s.text, false)) {
                Next();
                return;
            }
            if (late) return Fail(fmt::format("\"{}\" not shown within {} s", s.text, s.within));
            break;
        case ScriptStep::Kind::Click:
            // Until the text is found held_ stays false and the search repeats every frame; the
            // press comes when it is found and the release one frame later.
            if (frame_ == 0 || !held_) {
                const std::optional<engine::Vector2> target = FindDrawnText(world, s.text, true);
                if (!target) {
                    if (late) return Fail(fmt::format("no \"{}\" within {} s", s.text, s.within));
                    break;
                }
                Mouse(SDL_MOUSEMOTION, 0, *target);
                Mouse(SDL_MOUSEBUTTONDOWN, s.button, *target);
                // Kept so that the release lands on the pressed point even if the text has since
                // moved or vanished.
                steps_[step_].at = *target;
                held_ = true;
            } else {
                Mouse(SDL_MOUSEBUTTONUP, s.button, *s.at);
                Next();
                return;
            }
            break;
        case ScriptStep::Kind::Key:
            if (frame_ == 0) {
                Key(SDL_KEYDOWN, s.key);
            } else {
                Key(SDL_KEYUP, s.key);
                Next();
                return;
            }
            break;
        case ScriptStep::Kind::Wait:
            if (frame_ >= Frames(s.seconds)) {
                Next();
                // The next step starts in this same frame, so a wait of 0.5 s takes exactly 30
                // frames. The repeated call checks finished() again, which covers a wait at the
                // end of the script.
                return BeforeFrame(world, screen, scale, windowId);
            }
            break;
        case ScriptStep::Kind::Shot:
            shot_ = s.file;
            Next();
            return;
    }
    // Reached only while the step goes on: branches that call Next return before this, so the next
    // step sees frame 0.
    ++frame_;
}

}  // namespace frontend
