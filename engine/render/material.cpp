#include "engine/render/material.h"

namespace engine {

void Material::SetColor(std::string_view property, Color value) {
    if (property == kColor) {
        color = value;
        return;
    }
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
    auto it = floats.find(property);
    return it != floats.end() ? it->second : 0.0f;
}

bool Material::HasProperty(std::string_view property) const {
    return property == kColor || property == kMainTexture || colors.count(property) > 0 ||
           floats.count(property) > 0;
}

void Material::SetTextureOffset(std::string_view property, Vector2 offset) {
    if (property == kMainTexture) mainTextureOffset = offset;
}

Vector2 Material::GetTextureOffset(std::string_view property) const {
    return property == kMainTexture ? mainTextureOffset : Vector2{};
}

}  // namespace engine
