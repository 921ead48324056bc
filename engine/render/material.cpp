/*
 * Gets and sets a material's properties by name, and describes its fields for reading and writing
 * as JSON. The main colour has a member of its own, so SetColor and GetColor check for its name
 * before they turn to the map. Colours and floats are kept in separate maps, so one name can exist
 * in both. In JSON each map is an object of named values, read by ReadNamed and written by
 * WriteNamed.
 */
#include "engine/render/material.h"

#include "engine/core/registry.h"

namespace engine {

void Material::SetColor(std::string_view property, Color value) {
    if (property == kColor) {
        color = value;
        return;
    }
    // The map's std::less<> lets find take the string_view as it is; a std::string is built only
    // when a new name is added.
    auto it = colors.find(property);
    if (it != colors.end())
        it->second = value;
    else
        colors.emplace(std::string(property), value);
}

Color Material::GetColor(std::string_view property) const {
    if (property == kColor) return color;
    auto it = colors.find(property);
    return it != colors.end() ? it->second : Color::Clear();
}

void Material::SetFloat(std::string_view property, float value) {
    auto it = floats.find(property);
    if (it != floats.end())
        it->second = value;
    else
        floats.emplace(std::string(property), value);
}

float Material::GetFloat(std::string_view property) const {
    // A missing float and a stored 0 look alike to the caller; HasProperty tells them apart.
    auto it = floats.find(property);
    return it != floats.end() ? it->second : 0.0f;
}

bool Material::HasProperty(std::string_view property) const {
    // The two built-in names count as present even when no main texture is set.
    return property == kColor || property == kMainTexture || colors.count(property) > 0 ||
           floats.count(property) > 0;
}

void Material::SetTextureOffset(std::string_view property, Vector2 offset) {
    if (property == kMainTexture) mainTextureOffset = offset;
}

Vector2 Material::GetTextureOffset(std::string_view property) const {
    return property == kMainTexture ? mainTextureOffset : Vector2{};
}

namespace {

// {"_EmissionColor": [1, 0, 0], ...}, read with the usual value rules.
template <class V>
bool ReadNamed(std::map<std::string, V, std::less<>>& out, const Json& value, FieldContext& context,
               std::string& error) {
    if (!value.is_object()) {
        error =
            std::string("expected an object of named values, found ") + detail::JsonKindName(value);
        return false;
    }
    // Values gather in a map of their own and replace the old one only at the end. A bad entry
    // therefore leaves the material's map untouched, and a good read drops names that the JSON
    // lacks instead of merging.
    std::map<std::string, V, std::less<>> read;
    for (auto it = value.begin(); it != value.end(); ++it) {
        V v{};
        if (!ReadValue(it.value(), v, context, error)) {
            // Puts the name in front, so the message shows which of the values was refused.
            error = it.key() + ": " + error;
            return false;
        }
        read.emplace(it.key(), v);
    }
    out = std::move(read);
    return true;
}

template <class V>
Json WriteNamed(const std::map<std::string, V, std::less<>>& values) {
    // Starting from an object makes an empty map come out as {} and not null, which ReadNamed
    // would refuse.
    Json out = Json::object();
    for (const auto& [name, v] : values) out[name] = WriteValue(v);
    return out;
}

}  // namespace

void Material::Describe(TypeBuilder<Material>& b) {
    REELCRAFT_FIELD(b, name);
    REELCRAFT_FIELD(b, color);
    REELCRAFT_FIELD(b, mainTexture);
    REELCRAFT_FIELD(b, mainTextureOffset);
    REELCRAFT_FIELD(b, mainTextureScale);
    b.FieldWith(
        "colors",
        [](Material& m, const Json& v, FieldContext& c, std::string& e) {
            return ReadNamed(m.colors, v, c, e);
        },
        [](const Material& m) { return WriteNamed(m.colors); });
    b.FieldWith(
        "floats",
        [](Material& m, const Json& v, FieldContext& c, std::string& e) {
            return ReadNamed(m.floats, v, c, e);
        },
        [](const Material& m) { return WriteNamed(m.floats); });
}

}  // namespace engine
