#pragma once
// Billboard particles: a burst when played and/or a steady rate while emitting, each living
// its lifetime under gravity, its colour and size blending from start to end over its life.
// Particles are simulated in world space in onFrame (scaled time, so a pause freezes them).
#include <cstdint>
#include <span>
#include <vector>

#include "render/RenderComponent.h"

namespace bb {

std::span<const EnumEntry> enumEntries(SpriteId);

class ParticleSystem : public RenderComponent {
public:
    /// Where the run's particle systems draw their seeds from: particles that touch units
    /// (a beam) take part in a fight, so a replay sets it again where its fight began.
    static constexpr std::uint64_t kFirstSeedCounter = 0x9E3779B97F4A7C15ull;  ///< a fresh run's
    static std::uint64_t seedCounter();
    static void setSeedCounter(std::uint64_t counter);

    bool playOnStart = true;
    bool loop = false;         ///< keep emitting cycle after cycle
    float duration = 1.0f;     ///< seconds of emission per cycle
    int burst = 10;            ///< particles emitted at once when played (and each cycle)
    float emitRate = 0.0f;     ///< particles per second while emitting
    float lifetime = 0.6f;     ///< seconds
    float speed = 3.0f;        ///< metres per second at birth
    float speedSpread = 0.5f;  ///< fraction: speeds vary from speed × (1 − spread) to speed
    glm::vec3 direction{0.0f, 1.0f, 0.0f};  ///< in the object's space
    float spread = 60.0f;      ///< cone half-angle around direction, degrees (180: everywhere)
    float startSize = 0.2f;    ///< metres
    float endSize = 0.05f;
    Color startColor{1.0f, 0.85f, 0.3f, 1.0f};
    Color endColor{1.0f, 0.3f, 0.1f, 0.0f};
    float gravity = 0.0f;      ///< metres per second² downwards
    float spin = 0.0f;         ///< degrees per second, either way at random
    SpriteId sprite = SpriteId::SoftCircle;
    int maxParticles = 300;

    void play();
    /// Emission stops; particles already out live their lifetime.
    void stop();
    /// Removes every particle at once.
    void clear();
    bool isPlaying() const { return playing_; }
    /// Playing or still showing particles.
    bool isAlive() const { return playing_ || !particles_.empty(); }
    std::size_t particleCount() const { return particles_.size(); }
    /// Advances the simulation (onFrame calls it with the frame time).
    void simulate(float dt);

    struct Live {
        glm::vec3 position;
        glm::vec3 velocity;
        float age;
        float rotation;
        float spin;
    };
    const std::vector<Live>& particles() const { return particles_; }

    void onBegin() override;
    void onFrame() override;
    void submit(Renderer& renderer, const RenderSystem& system) override;
    void reflect(Reflector& r) override;
    static void describe(TypeBuilder<ParticleSystem>& b);

private:
    void emit(int count);
    float random01();

    std::vector<Live> particles_;
    bool playing_ = false;
    float cycleTime_ = 0.0f;
    float rateDebt_ = 0.0f;
    std::uint64_t rng_ = 0;
};

}  // namespace bb
