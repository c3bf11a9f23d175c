#pragma once

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

/// Names the sprite of particles, checked against the atlas when content is loaded.
struct ParticleSpriteAsset {
    static constexpr const char* kind = "sprite";
};

/// One spark of an emitter, in its node's space.
struct Particle {
    glm::vec2 position{0};
    glm::vec2 velocity{0};
    float age = 0;
    float lifetime = 1;
    float size = 1;
    float rotation = 0;
    float spin = 0;
};

/// Sparkles and bursts of coins: sprites thrown out of the node in a burst and at a rate, that fly under gravity,
/// grow or shrink and change colour over their lives. Ranges are written "min max" and drawn from the emitter's own
/// seeded generator, so that a run replays. Particles live in the node's space and are drawn as quads on top of the
/// node by whoever draws the UI.
///
///     <ParticleEmitter sprite="kit/sparkle" burst="24" rate="0" lifetime="0.6 1.1" speed="180 420"
///                      gravity="0 -600" size="18 30" endSize="0.2" endColor="#ffe27a00" blend="additive"/>
class ParticleEmitter : public Component {
public:
    static void Describe(ComponentDescription<ParticleEmitter>& description);

    /// Starts emitting: the burst at once, then the rate for `duration` seconds (for ever when looping or zero);
    /// with no rate, the burst is all.
    void Play();
    /// Stops emitting; the particles in flight live on unless `clear`.
    void Stop(bool clear = false);
    /// Throws out `count` particles now.
    void Emit(int count);

    bool IsEmitting() const { return _emitting; }
    /// Emitting, or with particles still in flight.
    bool IsAlive() const { return _emitting || !_particles.empty(); }
    const std::vector<Particle>& Particles() const { return _particles; }
    /// The colour of a particle at its age: the start colour, then towards the end colour from `fadeStart` on.
    glm::vec4 ColorOf(const Particle& particle) const;
    const std::string& SpriteName() const { return _sprite.name; }
    /// The sprite that the sparks were last drawn with, kept so that a frame of sparks looks nothing up.
    const std::optional<Sprite>& DrawnSprite() const { return _drawnSprite; }
    void KeepDrawnSprite(Sprite sprite) const { _drawnSprite = std::move(sprite); }

    /// Moves the particles on by `seconds` and emits what the rate asks for; the frame's update calls it.
    void Simulate(float seconds);
    /// Each particle as a quad in world space, textured with `sprite` and faded by `alpha`; `world` stands for the
    /// node's own matrix where the drawing moves it (a pressed button).
    void AppendQuads(std::vector<Quad>& quads, const Sprite& sprite, float alpha = 1) const;
    void AppendQuads(std::vector<Quad>& quads, const Sprite& sprite, float alpha, const glm::mat4& world) const;
    /// Batched with whatever else the renderer is given, in the emitter's blend.
    void Draw(Renderer& renderer, const Sprite& sprite, float alpha, const glm::mat4& world) const;
    Blend GetBlend() const { return _blend; }
    void SetBlend(Blend blend) { _blend = blend; }

    void SetBurst(int burst) { _burst = burst; }
    /// How long the rate emits after the burst; zero for ever.
    void SetDuration(float seconds) { _duration = seconds; }
    void SetRate(float rate) { _rate = rate; }
    void SetLifetime(glm::vec2 range) { _lifetime = range; }
    void SetSpeed(glm::vec2 range) { _speed = range; }
    void SetGravity(glm::vec2 gravity) { _gravity = gravity; }
    void SetSeed(int seed) {
        _seed = seed;
        _random.seed(static_cast<std::uint32_t>(seed));
    }

protected:
    void OnStart() override;
    void OnUpdate(float deltaSeconds) override;

private:
    float Between(glm::vec2 range);

    AssetKey<ParticleSpriteAsset> _sprite;
    mutable std::optional<Sprite> _drawnSprite;
    int _burst = 0;
    float _rate = 10;
    float _duration = 0;
    bool _loop = false;
    bool _playOnStart = true;
    glm::vec2 _lifetime{1, 1};
    glm::vec2 _speed{100, 200};
    /// Degrees from the x axis, and the spread around it.
    float _direction = 90;
    float _spread = 360;
    glm::vec2 _gravity{0};
    glm::vec2 _size{24, 24};
    float _endSize = 1;
    glm::vec2 _spin{0, 0};
    Color _startColor;
    Color _endColor;
    /// The share of its life for which a particle keeps its start colour, so that coins stay solid before they fade.
    float _fadeStart = 0;
    int _maxParticles = 200;
    int _seed = 1;
    bool _unscaled = false;
    Blend _blend = Blend::Alpha;

    std::mt19937 _random{1};
    std::vector<Particle> _particles;
    bool _emitting = false;
    float _elapsed = 0;
    float _owed = 0;
};

template <>
struct EnumNames<Blend> {
    static constexpr std::array values{std::pair{"alpha", Blend::Alpha}, std::pair{"additive", Blend::Additive}};
};

} // namespace engine
