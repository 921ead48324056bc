/*
 * Builds CLI11 validators that hold a numeric option to a lower bound. Both parse the text with
 * ReadNumber and return a message on failure or an empty string, which CLI11 takes as a pass.
 */
#include "app/cli_checks.h"

#include <cerrno>
#include <cstdlib>

#include <fmt/format.h>

namespace app {
namespace {

bool ReadNumber(const std::string& text, double& value) {
    if (text.empty()) return false;
    char* end = nullptr;
    // strtod sets errno on overflow but does not clear it, so an older error would be mistaken for
    // this one's.
    errno = 0;
    value = std::strtod(text.c_str(), &end);
    // The whole text must be used up, so "5s" is refused.
    return errno == 0 && end == text.c_str() + text.size();
}

}  // namespace

CLI::Validator AtLeast(double least) {
    return CLI::Validator(
        [least](std::string& text) -> std::string {
            double value = 0;
            if (!ReadNumber(text, value)) return "must be a number, not \"" + text + "\"";
            if (value < least) return fmt::format("must be {} or more", least);
            return "";
        },
        "", "at least");
}

CLI::Validator MoreThanZero() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            double value = 0;
            if (!ReadNumber(text, value)) return "must be a number, not \"" + text + "\"";
            if (value <= 0) return "must be more than 0";
            return "";
        },
        "", "more than zero");
}

}  // namespace app
