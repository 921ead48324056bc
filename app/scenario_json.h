#pragma once
// How scenario values are printed and compared. The engine keeps 32-bit floats, so numbers are
// printed at float precision: 0.3f reads back as 0.3, not 0.30000001192092896.
#include <nlohmann/json.hpp>

namespace app {

using Json = nlohmann::json;
// Dump lines keep their keys in the order written ("frame", "time", "what", "value").
using OrderedJson = nlohmann::ordered_json;

// The value as it is printed: fractional numbers rounded to float precision, non-finite ones null.
OrderedJson ToOutputJson(const Json& value);

// True when `actual` matches `expected`: same shape, same strings and booleans, numbers that agree
// to about five significant digits (so float arithmetic does not make a wait miss its value).
bool ValuesMatch(const Json& actual, const Json& expected);

// One line of JSON; invalid UTF-8 in names is replaced rather than thrown over.
std::string DumpLine(const OrderedJson& value);

}  // namespace app
