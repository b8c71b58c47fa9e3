/*
 * Emits, ages and draws a set of billboard particles. play() restarts the cycle and fires a burst;
 * simulate() then moves and expires particles and, while playing, adds those due by rate and
 * handles the end of a cycle; submit() hands the live ones to the renderer. Positions are in world
 * space from birth, so moving the object later leaves earlier particles behind. Random numbers
 * come from a per-system xorshift state, seeded on first use from a counter that all systems
 * share.
 */
#include "render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "render/SpriteSheet.h"
#include "scene/GameObject.h"
#include "scene/Time.h"

namespace bb {

std::span<const EnumEntry> enumEntries(SpriteId) { return SpriteSheet::entries(); }

namespace {
// Visual randomness of its own, so effects never shift the game's random sequence.
std::uint64_t g_seedCounter = ParticleSystem::kFirstSeedCounter;
}

std::uint64_t ParticleSystem::seedCounter() { return g_seedCounter; }
// Reaches only systems that have yet to draw a number; one already seeded keeps its own state.
void ParticleSystem::setSeedCounter(std::uint64_t counter) { g_seedCounter = counter; }

float ParticleSystem::random01() {
    // Zero marks an unseeded state, and xorshift would stay at zero for good, so the low bit is
    // forced on.
    if (rng_ == 0) rng_ = (g_seedCounter += 0x9E3779B97F4A7C15ull) | 1;
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 7;
    rng_ ^= rng_ << 17;
    // The top 24 bits fit a float exactly, so the result stays below 1.
    return float(rng_ >> 40) / float(1u << 24);
}

void ParticleSystem::play() {
    playing_ = true;
    cycleTime_ = 0.0f;
    rateDebt_ = 0.0f;
    emit(burst);
}

void ParticleSystem::stop() { playing_ = false; }

void ParticleSystem::clear() { particles_.clear(); }

void ParticleSystem::emit(int count) {
    const glm::mat4 m = transform().localToWorld();
    const glm::vec3 origin(m[3]);
    glm::vec3 axis = glm::mat3(m) * direction;
    // A zero direction or scale leaves nothing to normalise, so the cone then points up.
    axis = glm::length(axis) > 1e-6f ? glm::normalize(axis) : glm::vec3(0, 1, 0);
    // a basis around the axis for the cone
    const glm::vec3 helper = std::abs(axis.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    const glm::vec3 u = glm::normalize(glm::cross(axis, helper)), v = glm::cross(axis, u);
    const float cosMax = std::cos(glm::radians(std::clamp(spread, 0.0f, 180.0f)));
    for (int i = 0; i < count && int(particles_.size()) < std::max(maxParticles, 0); ++i) {
        // Drawing the cosine evenly spreads directions evenly over the cap's area instead of
        // crowding the axis: a spread of 60 gives cosines from 1 down to 0.5.
        const float cosT = 1.0f - random01() * (1.0f - cosMax);
        const float sinT = std::sqrt(std::max(0.0f, 1.0f - cosT * cosT));
        const float phi = random01() * 6.2831853f;
        const glm::vec3 dir = axis * cosT + (u * std::cos(phi) + v * std::sin(phi)) * sinT;
        const float s = speed * (1.0f - std::clamp(speedSpread, 0.0f, 1.0f) * random01());
        particles_.push_back({origin, dir * s, 0.0f, random01() * 360.0f, spin * (random01() < 0.5f ? -1.0f : 1.0f)});
    }
}

void ParticleSystem::simulate(float dt) {
    if (dt <= 0.0f) return;
    const float life = std::max(lifetime, 1e-3f);
    for (Live& p : particles_) {
        p.age += dt;
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
    }
    // Expired particles go before emission, so their places are free again under maxParticles in
    // the same step.
    std::erase_if(particles_, [life](const Live& p) { return p.age >= life; });
    if (!playing_) return;
    cycleTime_ += dt;
    // Fractions of a particle carry over: at 25 per second and 0.016 s steps the debt runs 0.4,
    // 0.8, 1.2, then one is emitted and 0.2 remains.
    rateDebt_ += emitRate * dt;
    const int due = int(rateDebt_);
    rateDebt_ -= float(due);
    emit(due);
    if (cycleTime_ >= duration) {
        if (loop) {
            // Keeps the overshoot, so 1.05 s into a 1 s cycle becomes 0.05; a step spanning
            // several cycles still fires one burst.
            cycleTime_ = std::fmod(cycleTime_, std::max(duration, 1e-3f));
            emit(burst);
        } else {
            playing_ = false;
        }
    }
}

void ParticleSystem::onBegin() {
    if (playOnStart) play();
}

void ParticleSystem::onFrame() { simulate(Time::deltaTime()); }

void ParticleSystem::submit(Renderer& renderer, const RenderSystem&) {
    const float life = std::max(lifetime, 1e-3f);
    const glm::vec4 c0 = startColor.vec(), c1 = endColor.vec();
    for (const Live& p : particles_) {
        const float t = std::clamp(p.age / life, 0.0f, 1.0f);
        renderer.drawParticle({p.position, startSize + (endSize - startSize) * t, c0 + (c1 - c0) * t, p.rotation, sprite});
    }
}

void ParticleSystem::reflect(Reflector& r) {
    RenderComponent::reflect(r);
    r.field("playOnStart", playOnStart);
    r.field("loop", loop);
    r.field("duration", duration);
    r.field("burst", burst);
    r.field("emitRate", emitRate);
    r.field("lifetime", lifetime);
    r.field("speed", speed);
    r.field("speedSpread", speedSpread);
    r.field("direction", direction);
    r.field("spread", spread);
    r.field("startSize", startSize);
    r.field("endSize", endSize);
    r.field("startColor", startColor);
    r.field("endColor", endColor);
    r.field("gravity", gravity);
    r.field("spin", spin);
    r.field("sprite", sprite);
    r.field("maxParticles", maxParticles);
}

void ParticleSystem::describe(TypeBuilder<ParticleSystem>& b) {
    b.op("Play", &ParticleSystem::play);
    b.op("Stop", &ParticleSystem::stop);
    b.op("Clear", &ParticleSystem::clear);
}

BB_COMPONENT(ParticleSystem, "ParticleSystem");

}  // namespace bb
