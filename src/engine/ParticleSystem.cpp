/*
 * Update ages and moves the live particles, drops the expired ones and then emits what the rate
 * has earned. Play and Update both spawn through Emit, which takes directions and speeds from
 * NextUnit and adds nothing beyond maxParticles. Ending emission leaves live particles flying
 * until their lifetime runs out, unless the list is cleared too.
 */
#include "engine/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace engine {

void ParticleSystem::Play() {
    playing_ = true;
    playedFor_ = 0.0f;
    emissionDebt_ = 0.0f;
    Emit(burstCount);
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    if (clear) {
        particles_.clear();
    }
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) {
        Play();
    }
}

void ParticleSystem::OnDisable() {
    playing_ = false;
    particles_.clear();
}

void ParticleSystem::Update() {
    const float delta = GetEngine().GetTime().DeltaTime();
    for (Particle& particle : particles_) {
        particle.age += delta;
        particle.position += particle.velocity * delta;
    }
    // Expired particles go first, which frees their places under maxParticles for this update's
    // emission.
    std::erase_if(particles_, [](const Particle& particle) { return particle.age >= particle.lifetime; });
    if (!playing_) {
        return;
    }
    playedFor_ += delta;
    if (!loop && playedFor_ >= duration) {
        playing_ = false;
        return;
    }
    // The fraction carries over: at 10 per second and a delta of 0.25, 2.5 are owed, two are
    // emitted and 0.5 waits.
    emissionDebt_ += rateOverTime * delta;
    const int due = static_cast<int>(emissionDebt_);
    emissionDebt_ -= static_cast<float>(due);
    Emit(due);
}

void ParticleSystem::Emit(int count) {
    const Vector2 origin = GetTransform().Position();
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        const float angle = NextUnit() * 2.0f * std::numbers::pi_v<float>;
        const float speed = startSpeed * (0.5f + 0.5f * NextUnit());
        particles_.push_back(
            {origin, {std::cos(angle) * speed, std::sin(angle) * speed}, 0.0f, startLifetime});
    }
}

float ParticleSystem::NextUnit() {
    // xorshift32: cheap, and private to this system.
    randomState_ ^= randomState_ << 13;
    randomState_ ^= randomState_ >> 17;
    randomState_ ^= randomState_ << 5;
    // A float holds 24 bits exactly, so the quotient cannot round up to 1.
    return static_cast<float>(randomState_ >> 8) / static_cast<float>(1u << 24);
}

}  // namespace engine
