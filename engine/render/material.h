#pragma once
// A material: main colour ("_Color"), other named colours ("_EmissionColor") and floats, and the
// main texture ("_MainTex", a Texture asset) with its offset and scale. Authored as a data asset
// (content/assets/*.json, type "Material") and shared by reference; a renderer copies it before
// changing it (Renderer::material()).
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/type_builder_fwd.h"
#include "engine/math/math.h"
#include "engine/render/texture.h"

namespace engine {

struct Material {
    static void Describe(TypeBuilder<Material>& b);

    static constexpr std::string_view kColor = "_Color";
    static constexpr std::string_view kMainTexture = "_MainTex";

    std::string name;
    Color color = Color::White();
    std::map<std::string, Color, std::less<>> colors;
    std::map<std::string, float, std::less<>> floats;
    std::shared_ptr<Texture> mainTexture;  // none: the plain colour
    Vector2 mainTextureOffset;
    Vector2 mainTextureScale{1, 1};

    // "_Color" is the main colour. Writing a property that already exists does not allocate.
    void SetColor(std::string_view property, Color value);
    Color GetColor(std::string_view property) const;  // clear (0, 0, 0, 0) when absent
    void SetFloat(std::string_view property, float value);
    float GetFloat(std::string_view property) const;  // 0 when absent
    bool HasProperty(std::string_view property) const;
    // Only "_MainTex" has an offset and a scale; other names are ignored.
    void SetTextureOffset(std::string_view property, Vector2 offset);
    Vector2 GetTextureOffset(std::string_view property) const;
};

}  // namespace engine
