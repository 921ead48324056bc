#include "engine/render/register_render.h"

#include <span>

#include "engine/core/registry.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_settings.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/render/sprite_renderer.h"

namespace engine {
namespace {

// A field read by a function: `self` is the record itself, or the Component* of a component.
template <class T, class Read, class Write>
void AddField(TypeBuilder<T>& builder, std::string name, Read read, Write write) {
    auto self = [](void* p) -> T* {
        if constexpr (std::is_base_of_v<Component, T>)
            return static_cast<T*>(static_cast<Component*>(p));
        else
            return static_cast<T*>(p);
    };
    FieldInfo field;
    field.name = std::move(name);
    field.read = [read, self](void* p, const Json& value, FieldContext& context,
                              std::string& error) { return read(*self(p), value, context, error); };
    field.write = [write, self](const void* p) { return write(*self(const_cast<void*>(p))); };
    builder.info().fields.push_back(std::move(field));
}

// {"_EmissionColor": [1, 0, 0], ...}, read with the usual value rules.
template <class V>
bool ReadNamed(std::map<std::string, V, std::less<>>& out, const Json& value, FieldContext& context,
               std::string& error) {
    if (!value.is_object()) {
        error =
            std::string("expected an object of named values, found ") + detail::JsonKindName(value);
        return false;
    }
    std::map<std::string, V, std::less<>> read;
    for (auto it = value.begin(); it != value.end(); ++it) {
        V v{};
        if (!ReadValue(it.value(), v, context, error)) {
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
    Json out = Json::object();
    for (const auto& [name, v] : values) out[name] = WriteValue(v);
    return out;
}

void RegisterMaterial() {
    auto material = TypeRegistry()
                        .RegisterAsset<Material>("Material")
                        .Field("name", &Material::name)
                        .Field("color", &Material::color)
                        .Field("mainTexture", &Material::mainTexture)
                        .Field("mainTextureOffset", &Material::mainTextureOffset)
                        .Field("mainTextureScale", &Material::mainTextureScale);
    AddField(
        material, "colors",
        [](Material& m, const Json& v, FieldContext& c, std::string& e) {
            return ReadNamed(m.colors, v, c, e);
        },
        [](const Material& m) { return WriteNamed(m.colors); });
    AddField(
        material, "floats",
        [](Material& m, const Json& v, FieldContext& c, std::string& e) {
            return ReadNamed(m.floats, v, c, e);
        },
        [](const Material& m) { return WriteNamed(m.floats); });
}

void RegisterRenderers() {
    Registry& registry = TypeRegistry();
    registry.RegisterComponent<Renderer>("Renderer").Field("materials", &Renderer::sharedMaterials);

    registry.RegisterEnum<PrimitiveMesh>({"Box", "Sphere", "Capsule", "Cylinder", "Plane", "Quad"});
    registry.RegisterComponent<MeshRenderer>("MeshRenderer")
        .Base<Renderer>()
        .Field("mesh", &MeshRenderer::mesh);

    registry.RegisterComponent<SkinnedMeshRenderer>("SkinnedMeshRenderer")
        .Base<Renderer>()
        .Field("sharedMesh", &SkinnedMeshRenderer::sharedMesh)
        .Field("blendShapeWeights", &SkinnedMeshRenderer::blendShapeWeights);

    registry.RegisterComponent<SpriteRenderer>("SpriteRenderer")
        .Base<Renderer>()
        .Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY)
        .Field("sortingOrder", &SpriteRenderer::sortingOrder);

    auto line = registry.RegisterComponent<LineRenderer>("LineRenderer")
                    .Base<Renderer>()
                    .Field("startColor", &LineRenderer::startColor)
                    .Field("endColor", &LineRenderer::endColor)
                    .Field("startWidth", &LineRenderer::startWidth)
                    .Field("endWidth", &LineRenderer::endWidth)
                    .Field("widthMultiplier", &LineRenderer::widthMultiplier)
                    .Field("useWorldSpace", &LineRenderer::useWorldSpace)
                    .Field("loop", &LineRenderer::loop);
    AddField(
        line, "positions",
        [](LineRenderer& l, const Json& v, FieldContext& c, std::string& e) {
            std::vector<Vector3> points;
            if (!ReadValue(v, points, c, e)) return false;
            l.SetPositions(points);
            return true;
        },
        [](const LineRenderer& l) {
            return WriteValue(std::vector<Vector3>(l.positions().begin(), l.positions().end()));
        });
}

void RegisterSceneLook() {
    Registry& registry = TypeRegistry();
    registry.RegisterComponent<Camera>("Camera")
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("depth", &Camera::depth);

    registry.RegisterEnum<LightType>({"Directional", "Point", "Spot"});
    registry.RegisterComponent<Light>("Light")
        .Field("type", &Light::type)
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("range", &Light::range)
        .Field("spotAngle", &Light::spotAngle);

    registry.RegisterEnum<FogMode>({"Linear", "Exponential", "ExponentialSquared"});
    registry.RegisterComponent<RenderSettings>("RenderSettings")
        .Field("fog", &RenderSettingsValues::fog)
        .Field("fogMode", &RenderSettingsValues::fogMode)
        .Field("fogColor", &RenderSettingsValues::fogColor)
        .Field("fogDensity", &RenderSettingsValues::fogDensity)
        .Field("fogStartDistance", &RenderSettingsValues::fogStartDistance)
        .Field("fogEndDistance", &RenderSettingsValues::fogEndDistance)
        .Field("ambientLight", &RenderSettingsValues::ambientLight)
        .Field("skyColor", &RenderSettingsValues::skyColor)
        .Field("skybox", &RenderSettingsValues::skybox);
}

void RegisterParticles() {
    Registry& registry = TypeRegistry();
    registry.RegisterRecord<ParticleMainModule>("ParticleMainModule")
        .Field("duration", &ParticleMainModule::duration)
        .Field("loop", &ParticleMainModule::loop)
        .Field("startColor", &ParticleMainModule::startColor)
        .Field("startSize", &ParticleMainModule::startSize)
        .Field("startLifetime", &ParticleMainModule::startLifetime)
        .Field("startSpeed", &ParticleMainModule::startSpeed)
        .Field("emissionRate", &ParticleMainModule::emissionRate)
        .Field("maxParticles", &ParticleMainModule::maxParticles)
        .Field("playOnAwake", &ParticleMainModule::playOnAwake)
        .Field("simulationSpeed", &ParticleMainModule::simulationSpeed);
    registry.RegisterComponent<ParticleSystem>("ParticleSystem")
        .Field("main", &ParticleSystem::main)
        .Operation("Play", &ParticleSystem::Play)
        .Operation("Stop", static_cast<void (ParticleSystem::*)()>(&ParticleSystem::Stop))
        .Operation("Clear", &ParticleSystem::Clear);
}

}  // namespace

void RegisterRenderTypes() {
    RegisterMaterial();
    RegisterRenderers();
    RegisterSceneLook();
    RegisterParticles();
}

}  // namespace engine
