/*
 * Simulates sprite particles and turns them into textured quads. OnUpdate feeds frame time to
 * Simulate, which ages and moves the particles, drops the expired ones and passes the number due
 * to Emit; Play calls Emit directly for the burst. Drawing is a separate const pass, in which Draw
 * has AppendQuads build the quads and hands them to the renderer. Random values all come from one
 * generator, so the order of draws decides how a run looks.
 */
#include "engine/anim/particles/ParticleEmitter.h"

#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

void ParticleEmitter::Describe(ComponentDescription<ParticleEmitter>& description) {
    description.Required("sprite", &ParticleEmitter::_sprite)
        .Field("burst", &ParticleEmitter::_burst)
        .Field("rate", &ParticleEmitter::_rate)
        .Field("duration", &ParticleEmitter::_duration)
        .Field("loop", &ParticleEmitter::_loop)
        .Field("playOnStart", &ParticleEmitter::_playOnStart)
        .Field("lifetime", &ParticleEmitter::_lifetime)
        .Field("speed", &ParticleEmitter::_speed)
        .Field("direction", &ParticleEmitter::_direction)
        .Field("spread", &ParticleEmitter::_spread)
        .Field("gravity", &ParticleEmitter::_gravity)
        .Field("size", &ParticleEmitter::_size)
        .Field("endSize", &ParticleEmitter::_endSize)
        .Field("spin", &ParticleEmitter::_spin)
        .Field("startColor", &ParticleEmitter::_startColor)
        .Field("endColor", &ParticleEmitter::_endColor)
        .Field("fadeStart", &ParticleEmitter::_fadeStart)
        .Field("maxParticles", &ParticleEmitter::_maxParticles)
        .Field("seed", &ParticleEmitter::_seed)
        .Field("unscaled", &ParticleEmitter::_unscaled)
        .Field("blend", &ParticleEmitter::_blend);
}

// Takes the ends in either order. Equal ends return without touching the generator, so widening a
// fixed range shifts the draws that follow.
float ParticleEmitter::Between(glm::vec2 range) {
    const float low = std::min(range.x, range.y);
    const float high = std::max(range.x, range.y);
    if (low == high)
        return low;
    return std::uniform_real_distribution<float>(low, high)(_random);
}

// Particles left from an earlier run stay in flight and count towards the limit in Emit.
void ParticleEmitter::Play() {
    // A burst alone is over once thrown.
    _emitting = _rate > 0;
    _elapsed = 0;
    _owed = 0;
    Emit(_burst);
}

void ParticleEmitter::Stop(bool clear) {
    _emitting = false;
    if (clear)
        _particles.clear();
}

void ParticleEmitter::Emit(int count) {
    // What exceeds the limit is dropped, not postponed: with 190 of 200 in flight, a count of 24
    // throws 10. A negative count throws none.
    const int room = std::max(0, _maxParticles - static_cast<int>(_particles.size()));
    count = std::min(count, room);
    for (int i = 0; i < count; ++i) {
        // Centred on the direction: 90 with a spread of 60 gives angles from 60 to 120.
        const float degrees = _direction + (Between({0, 1}) - 0.5f) * _spread;
        const float radians = degrees * std::numbers::pi_v<float> / 180;
        const float speed = Between(_speed);
        Particle particle;
        particle.velocity = {std::cos(radians) * speed, std::sin(radians) * speed};
        // ColorOf and AppendQuads divide by the lifetime, so it must stay above zero.
        particle.lifetime = std::max(0.01f, Between(_lifetime));
        particle.size = Between(_size);
        particle.rotation = Between({0, 360});
        particle.spin = Between(_spin);
        _particles.push_back(particle);
    }
}

glm::vec4 ParticleEmitter::ColorOf(const Particle& particle) const {
    const float life = std::clamp(particle.age / particle.lifetime, 0.0f, 1.0f);
    // With a fade start of 0.5, a life of 0.75 is halfway to the end colour. A start of 1 or more
    // keeps the start colour and avoids a division by zero.
    const float t = _fadeStart >= 1 ? 0 : std::clamp((life - _fadeStart) / (1 - _fadeStart), 0.0f, 1.0f);
    const glm::vec4 start{_startColor.r, _startColor.g, _startColor.b, _startColor.a};
    const glm::vec4 end{_endColor.r, _endColor.g, _endColor.b, _endColor.a};
    return start + (end - start) * t;
}

void ParticleEmitter::Simulate(float seconds) {
    if (seconds <= 0)
        return;
    for (auto& particle : _particles) {
        particle.age += seconds;
        particle.velocity += _gravity * seconds;
        particle.position += particle.velocity * seconds;
        particle.rotation += particle.spin * seconds;
    }
    std::erase_if(_particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });
    // Particles in flight move and expire even after Stop; just the emission ends.
    if (!_emitting)
        return;
    float emitting = seconds;
    _elapsed += seconds;
    if (_duration > 0 && !_loop && _elapsed >= _duration) {
        // Only the part of the step within the duration earns particles: with a duration of 1, a
        // step from 0.9 to 1.15 counts 0.1.
        emitting -= _elapsed - _duration;
        _emitting = false;
    }
    // Fractions carry over between frames: a rate of 10 over 0.25 seconds owes 2.5, throws 2 and
    // keeps 0.5.
    _owed += _rate * std::max(0.0f, emitting);
    const int due = static_cast<int>(_owed);
    _owed -= static_cast<float>(due);
    // Thrown after the move above, so new particles begin their first frame at the node's origin
    // with age 0.
    Emit(due);
}

void ParticleEmitter::AppendQuads(std::vector<Quad>& quads, const Sprite& sprite, float alpha) const {
    if (auto node = GetNode().Lock())
        AppendQuads(quads, sprite, alpha, node->WorldMatrix());
}

void ParticleEmitter::AppendQuads(std::vector<Quad>& quads, const Sprite& sprite, float alpha,
                                  const glm::mat4& world) const {
    const float aspect = sprite.size.y > 0 ? sprite.size.x / sprite.size.y : 1;
    for (const auto& particle : _particles) {
        const float t = std::clamp(particle.age / particle.lifetime, 0.0f, 1.0f);
        // The end size is a factor, not a length: 0.2 leaves 0.6 of the particle's size at half
        // its life.
        const float size = particle.size * (1 + (_endSize - 1) * t);
        // Size is the height, and the width follows the sprite's shape: a 64 by 32 sprite at size
        // 20 is 40 wide.
        const glm::vec2 half{size * aspect / 2, size / 2};
        glm::mat4 local = glm::translate(glm::mat4(1), glm::vec3(particle.position, 0));
        local = glm::rotate(local, glm::radians(particle.rotation), glm::vec3(0, 0, 1));
        const glm::mat4 transform = world * local;
        Quad quad;
        const glm::vec2 corners[] = {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
        for (int i = 0; i < 4; ++i)
            quad.positions[i] = glm::vec3(transform * glm::vec4(corners[i], 0, 1));
        // Same corner order as the positions above; changing one alone would twist the image.
        quad.uvs = {glm::vec2{sprite.uvMin.x, sprite.uvMin.y}, glm::vec2{sprite.uvMax.x, sprite.uvMin.y},
                    glm::vec2{sprite.uvMax.x, sprite.uvMax.y}, glm::vec2{sprite.uvMin.x, sprite.uvMax.y}};
        quad.colour = ColorOf(particle);
        quad.colour.a *= alpha;
        quads.push_back(quad);
    }
}

void ParticleEmitter::Draw(Renderer& renderer, const Sprite& sprite, float alpha, const glm::mat4& world) const {
    if (_particles.empty() || alpha <= 0)
        return;
    // Reused between calls to save allocations, so it must be cleared first.
    thread_local std::vector<Quad> quads;
    quads.clear();
    AppendQuads(quads, sprite, alpha, world);
    for (const auto& quad : quads)
        renderer.DrawQuad(sprite.texture, quad, _blend);
}

void ParticleEmitter::OnStart() {
    // Seeded before Play, whose burst already draws from the generator.
    _random.seed(static_cast<std::uint32_t>(_seed));
    if (_playOnStart)
        Play();
}

void ParticleEmitter::OnUpdate(float deltaSeconds) {
    Simulate(_unscaled ? static_cast<float>(Time::UnscaledDeltaTime().count()) : deltaSeconds);
}

} // namespace engine
