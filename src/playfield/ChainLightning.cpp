/*
 * Play sets the end time and starts a coroutine that redraws the bolt at intervals until that time
 * passes. Each redraw empties the line, then handles one pair of neighbouring points at a time:
 * GenerateLightningBolt fills the working list and UpdateLineRenderer moves its newest generation
 * to the line and clears the list. That order matters, because each generation pass starts at
 * index 0 and expects an empty list.
 */
#include "playfield/ChainLightning.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/LineRenderer.h"
#include "engine/Time.h"

namespace game {
namespace {

// Directions of segments at most this long are taken as zero.
constexpr float kShortestSegment = 1e-5f;

}  // namespace

void ChainLightning::Awake() {
    lineRenderer = GetComponent<engine::LineRenderer>();
}

void ChainLightning::Play(float seconds, std::vector<engine::Vector3> positions) {
    // Seeded at the first bolt rather than at creation, so that building the scene draws nothing from the
    // game's source.
    if (!seeded_) {
        RandomGenerator = engine::RandomGenerator(GetEngine().GetRandom());
        seeded_ = true;
    }
    // The end time is a member shared by the running routines, so a new call also moves the end of
    // a bolt that is still playing.
    duration = static_cast<float>(GetEngine().GetTime().GameTime()) + seconds;
    StartRoutine(DoUpdate(std::move(positions)));
}

// The points are taken by value so that they live in the coroutine across its waits, whatever the
// caller does with its own list.
engine::Routine ChainLightning::DoUpdate(std::vector<engine::Vector3> positions) {
    const engine::Time& time = GetEngine().GetTime();
    for (;;) {
        if (time.GameTime() > static_cast<double>(duration)) {
            ResetLineRenderer();
            co_return;
        }
        if (timer <= 0.0f) {
            Trigger(positions);
        }
        // With 0.03 s between bolts and frames of 1/60 s, the timer goes 0.0133, then -0.0033, so
        // a new bolt is drawn every second frame.
        timer -= time.DeltaTime();
        co_await engine::NextFrame();
    }
}

void ChainLightning::Trigger(const std::vector<engine::Vector3>& positions) {
    timer = boltDuration;
    ResetLineRenderer();
    // Writing the test as i + 1 avoids the wrap-around that size() - 1 would give on an empty
    // list.
    for (std::size_t i = 0; i + 1 < positions.size(); ++i) {
        GenerateLightningBolt(positions[i], positions[i + 1], generations, generations, 0.0f);
        UpdateLineRenderer();
    }
}

void ChainLightning::GenerateLightningBolt(engine::Vector3 start, engine::Vector3 end, int generation,
                                           int /*totalGenerations*/, float offsetAmount) {
    startIndex = 0;
    if (generation > kMaxGenerations) {
        return;
    }
    const float z = std::min(start.z, end.z);
    start.z = z;
    end.z = z;
    segments.emplace_back(start, end);
    if (generation <= 0) {
        return;
    }
    if (offsetAmount <= 0.0f) {
        const float dx = end.x - start.x;
        const float dy = end.y - start.y;
        // The first offset grows with the segment: length 4 at factor 0.15 allows 0.6, and the
        // following generations 0.3, 0.15 and so on.
        offsetAmount = std::sqrt(dx * dx + dy * dy) * ChaosFactor;
    }
    for (int step = 0; step < generation; ++step) {
        const std::size_t first = static_cast<std::size_t>(startIndex);
        const std::size_t last = segments.size();
        // Older generations stay in the list and startIndex moves past them. After two generations
        // the list holds 1 + 2 + 4 = 7 segments and startIndex is 3.
        startIndex = static_cast<int>(last);
        for (std::size_t i = first; i < last; ++i) {
            // Copies: appending may move the list.
            const engine::Vector3 a = segments[i].first;
            const engine::Vector3 b = segments[i].second;
            const engine::Vector3 middle = (a + b) / 2.0f + RandomVector(a, b, offsetAmount);
            segments.emplace_back(a, middle);
            segments.emplace_back(middle, b);
        }
        offsetAmount *= 0.5f;
    }
}

engine::Vector3 ChainLightning::RandomVector(const engine::Vector3& start, const engine::Vector3& end,
                                             float offsetAmount) {
    const engine::Vector3 along = end - start;
    const float length = along.Magnitude();
    const engine::Vector3 direction = length > kShortestSegment ? along / length : engine::Vector3{};
    const float draw = static_cast<float>(RandomGenerator.NextDouble());
    // Maps a draw from [0, 1) to both sides of the segment: with an offset of 0.6, a draw of 0
    // gives -0.6, 0.5 gives 0 and 0.75 gives 0.3.
    const float shift = draw * offsetAmount * 2.0f - offsetAmount;
    // The planar direction turned by a quarter turn. Segments made by GenerateLightningBolt have
    // equal z at both ends, so their z shift is 0.
    return {-direction.y * shift, direction.x * shift, direction.z * shift};
}

void ChainLightning::ResetLineRenderer() {
    if (lineRenderer != nullptr) {
        lineRenderer->SetPositionCount(0);
    }
}

void ChainLightning::UpdateLineRenderer() {
    const auto first = static_cast<std::size_t>(startIndex);
    if (lineRenderer != nullptr && first < segments.size()) {
        std::size_t point = lineRenderer->PositionCount();
        const bool empty = point == 0;
        // Only the first pair adds its start point; later pairs continue from the last point
        // drawn. With 64 segments per pair the line has 65 points, then 129.
        lineRenderer->SetPositionCount(point + (segments.size() - first) + (empty ? 1 : 0));
        if (empty) {
            lineRenderer->SetPosition(point++, segments[first].first);
        }
        for (std::size_t i = first; i < segments.size(); ++i) {
            lineRenderer->SetPosition(point++, segments[i].second);
        }
    }
    // Cleared even without a line, or the next pair would begin with these segments.
    segments.clear();
}

}  // namespace game
