/*
 * Gives each key an integer value and converts between that value and its name, in constexpr code
 * that works at compile time as well as at run time. The enumerator values run from 0 without gaps
 * and index the name table, so the enum and the table have to change together. Looking up a name
 * is a linear scan of that table.
 */
#pragma once
// Keyboard keys the game and its front ends know by name. Names are the enumerator names; digits
// are also accepted as "0".."9" and letters in either case, so scenario files read naturally.
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace engine {

enum class KeyCode {
    None,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Space,
    Tab,
    Escape,
    Return,
    Backspace,
    LeftShift,
    LeftControl,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12
};

// F12 has to stay the last enumerator, since the count is its value plus one: 59 + 1 = 60.
inline constexpr int kKeyCodeCount = static_cast<int>(KeyCode::F12) + 1;

namespace key_code_detail {

inline constexpr std::array<std::string_view, kKeyCodeCount> kNames = {
    "None",      "A",           "B",       "C",         "D",         "E",          "F",
    "G",         "H",           "I",       "J",         "K",         "L",          "M",
    "N",         "O",           "P",       "Q",         "R",         "S",          "T",
    "U",         "V",           "W",       "X",         "Y",         "Z",          "Alpha0",
    "Alpha1",    "Alpha2",      "Alpha3",  "Alpha4",    "Alpha5",    "Alpha6",     "Alpha7",
    "Alpha8",    "Alpha9",      "Space",   "Tab",       "Escape",    "Return",     "Backspace",
    "LeftShift", "LeftControl", "UpArrow", "DownArrow", "LeftArrow", "RightArrow", "F1",
    "F2",        "F3",          "F4",      "F5",        "F6",        "F7",         "F8",
    "F9",        "F10",         "F11",     "F12"};
// Too few names would leave empty views at the end, which the F12 test catches; the Alpha0 test
// catches a shift among the earlier names.
static_assert(kNames[static_cast<int>(KeyCode::Alpha0)] == "Alpha0" && kNames.back() == "F12");

constexpr char ToLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (ToLower(a[i]) != ToLower(b[i])) return false;
    }
    return true;
}

}  // namespace key_code_detail

// "None" for values outside the enum.
constexpr const char* KeyCodeName(KeyCode key) {
    const int index = static_cast<int>(key);
    if (index < 0 || index >= kKeyCodeCount) return "None";
    // data() is a terminated C string here because each view covers a whole literal.
    return key_code_detail::kNames[index].data();
}

constexpr std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') {
        // Relies on Alpha0 to Alpha9 being consecutive: "7" gives 27 + 7 = 34, which is Alpha7.
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (name[0] - '0'));
    }
    // "none" matches as well and yields KeyCode::None, while an unknown or empty name yields
    // nullopt.
    for (int i = 0; i < kKeyCodeCount; ++i) {
        if (key_code_detail::EqualsIgnoringCase(key_code_detail::kNames[i], name)) {
            return static_cast<KeyCode>(i);
        }
    }
    return std::nullopt;
}

}  // namespace engine
