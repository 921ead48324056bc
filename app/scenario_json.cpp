/*
 * Converts JSON values for printing and compares them with a tolerance suited to 32-bit floats.
 * ToOutputJson and ValuesMatch both walk nested arrays and objects by calling themselves; DumpLine
 * turns a finished value into text.
 */
#include "app/scenario_json.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include <fmt/format.h>

namespace app {
namespace {

double AtFloatPrecision(double value) {
    // Too large for a float, so the cast below would not be defined; the double is kept as it is.
    if (std::fabs(value) > std::numeric_limits<float>::max()) return value;
    // fmt prints the shortest text that reads back as the same float.
    const std::string text = fmt::format("{}", static_cast<float>(value));
    return std::strtod(text.c_str(), nullptr);
}

bool NumbersMatch(double actual, double expected) {
    // The tolerance grows with the larger number but not below 0.00001: 1000 and 1000.009 match
    // because up to about 0.01 is allowed.
    const double scale = std::max({1.0, std::fabs(actual), std::fabs(expected)});
    return std::fabs(actual - expected) <= 1e-5 * scale;
}

}  // namespace

OrderedJson ToOutputJson(const Json& value) {
    switch (value.type()) {
        case Json::value_t::object: {
            OrderedJson out = OrderedJson::object();
            for (auto it = value.begin(); it != value.end(); ++it)
                out[it.key()] = ToOutputJson(it.value());
            return out;
        }
        case Json::value_t::array: {
            OrderedJson out = OrderedJson::array();
            for (const Json& item : value) out.push_back(ToOutputJson(item));
            return out;
        }
        case Json::value_t::number_float: {
            const double number = value.get<double>();
            // JSON has no way to write infinity or NaN, so they become null.
            if (!std::isfinite(number)) return OrderedJson();
            return OrderedJson(AtFloatPrecision(number));
        }
        case Json::value_t::number_integer:
            return OrderedJson(value.get<int64_t>());
        case Json::value_t::number_unsigned:
            return OrderedJson(value.get<uint64_t>());
        case Json::value_t::boolean:
            return OrderedJson(value.get<bool>());
        case Json::value_t::string:
            return OrderedJson(value.get<std::string>());
        default:
            return OrderedJson();
    }
}

bool ValuesMatch(const Json& actual, const Json& expected) {
    if (actual.is_number() && expected.is_number()) {
        // One fractional side is enough for the tolerance, so 3 matches 3.0. Two whole numbers
        // must be equal.
        if (actual.is_number_float() || expected.is_number_float())
            return NumbersMatch(actual.get<double>(), expected.get<double>());
        return actual == expected;
    }
    // Numbers are settled above because signed and unsigned integers have different types here,
    // though 5 equals 5.
    if (actual.type() != expected.type()) return false;
    if (actual.is_array()) {
        if (actual.size() != expected.size()) return false;
        for (size_t i = 0; i < actual.size(); ++i)
            if (!ValuesMatch(actual[i], expected[i])) return false;
        return true;
    }
    if (actual.is_object()) {
        // With equal sizes, finding each expected key is enough to show that there are no extra
        // ones.
        if (actual.size() != expected.size()) return false;
        for (auto it = expected.begin(); it != expected.end(); ++it) {
            auto found = actual.find(it.key());
            if (found == actual.end() || !ValuesMatch(*found, it.value())) return false;
        }
        return true;
    }
    return actual == expected;
}

std::string DumpLine(const OrderedJson& value) {
    // An indent of -1 keeps the output on one line.
    return value.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

}  // namespace app
