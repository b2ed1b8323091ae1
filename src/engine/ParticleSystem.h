// ParticleSystem: a simple emitter of short-lived dots (fire balls' flames, brick-break bursts, the
// ball-spawn flash). Play() emits `burstCount` particles at once and then `rateOverTime` per second while
// playing; each particle flies from the object's position in a random direction at startSpeed, shrinks
// and fades over startLifetime seconds of scaled game time. A non-looping system stops emitting after
// `duration` seconds. playOnAwake makes it play whenever its object becomes active. Particles use the
// system's own generator, so visuals never draw from the game's random source.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Vector2.h"

namespace engine {

class ParticleSystem : public ComponentOf<ParticleSystem> {
public:
    struct Particle {
        Vector2 position;
        Vector2 velocity;
        float age;
        float lifetime;
    };

    // Settings, as the scene sets them.
    bool playOnAwake = true;
    bool loop = true;
    float duration = 1.0f;
    float startLifetime = 0.5f;
    float startSpeed = 2.0f;
    float startSize = 0.2f;
    Color startColor = Color::White();
    float rateOverTime = 10.0f;
    int burstCount = 0;
    int maxParticles = 200;

    void Play();
    void Stop(bool clear = false);
    void Clear() { particles_.clear(); }
    bool IsPlaying() const { return playing_; }
    const std::vector<Particle>& Particles() const { return particles_; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Emit(int count);
    float NextUnit();  // uniform in [0, 1)

    std::vector<Particle> particles_;
    bool playing_ = false;
    float playedFor_ = 0.0f;
    float emissionDebt_ = 0.0f;
    std::uint32_t randomState_ = 0x9E3779B9u;
};

}  // namespace engine
