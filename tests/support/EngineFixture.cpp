/*
 * Builds the engine on a manual clock, then loads scenes and ticks frames for the tests.
 */
#include "support/EngineFixture.h"

#include <utility>

#include "engine/Settings.h"

namespace testsupport {

EngineFixture::EngineFixture() {
    auto clock = std::make_unique<engine::ManualClock>();
    // Taken before the move: the engine owns the clock afterwards, so this pointer is valid only
    // while engine_ lives.
    clock_ = clock.get();
    engine_ = std::make_unique<engine::Engine>(std::move(clock), std::make_unique<engine::Settings>(), kSeed);
}

EngineFixture::~EngineFixture() = default;

void EngineFixture::LoadScene(std::function<void(engine::Scene&)> builder) {
    GetScene().SetBuilder(std::move(builder));
    GetScene().Load();
}

void EngineFixture::RunFrames(int count, float unscaledDelta) {
    for (int i = 0; i < count; ++i) {
        engine_->Tick(unscaledDelta);
    }
}

}  // namespace testsupport
