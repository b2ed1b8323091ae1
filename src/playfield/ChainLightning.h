// ChainLightning: one lightning bolt drawn through a list of world points for a short time, the visible part
// of the Lightning ball's chain (Main settles its targets and damage). Main holds a ring of them
// (chainLightnings); the scene owns the objects, each with its own line, and keeps them active with an empty
// line between bolts. World units; seconds of scaled game time; the bolt's shape comes from the object's
// own generator, so a seeded run draws the same bolts.
#pragma once

#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/RandomGenerator.h"
#include "engine/Routine.h"
#include "engine/Vector3.h"

namespace engine {
class LineRenderer;
}

namespace game {

class ChainLightning : public engine::ComponentOf<ChainLightning> {
public:
    // A bolt runs from a first to a second point in segments of these; one generation halves each one.
    using Segment = std::pair<engine::Vector3, engine::Vector3>;
    // More generations than this draw nothing.
    static constexpr int kMaxGenerations = 8;

    // Takes the object's line.
    void Awake() override;

    // Draws the bolt through the positions for this many seconds from now (the first call seeds the generator
    // from the game's random source), in a fresh random shape every
    // boltDuration (at most once a frame), then empties the line. A bolt still playing keeps running: the
    // line then shows whichever routine drew last, and both end by the later end time.
    void Play(float seconds, std::vector<engine::Vector3> positions);
    // A new random bolt through the points: generations subdivisions between each pair; one point draws
    // nothing. The line holds 1 + 2^generations x (count - 1) points afterwards.
    void Trigger(const std::vector<engine::Vector3>& positions);
    // Fills segments, from startIndex on, with a bolt from start to end: each generation splits every segment
    // at its midpoint moved sideways by up to offsetAmount (0 or less: chaos factor x the segment's planar
    // length), halving the offset each time. Both ends take the smaller z. totalGenerations is not read.
    void GenerateLightningBolt(engine::Vector3 start, engine::Vector3 end, int generation,
                               int totalGenerations, float offsetAmount);
    // A shift perpendicular to start-end in the plane, uniform in [-offsetAmount, offsetAmount); zero for a
    // segment of length 1e-5 or less.
    engine::Vector3 RandomVector(const engine::Vector3& start, const engine::Vector3& end,
                                 float offsetAmount);
    // The line gets no points.
    void ResetLineRenderer();
    // Appends the bolt in segments (from startIndex) to the line, then empties segments. Nothing is appended
    // when there is no bolt.
    void UpdateLineRenderer();

    // Bolt shape.
    int generations = 6;
    float boltDuration = 0.03f;  // seconds between two redraws
    float timer = 0.0f;          // seconds until the next redraw
    float ChaosFactor = 0.15f;   // first generation's displacement limit per unit of segment length
    engine::RandomGenerator RandomGenerator;
    engine::LineRenderer* lineRenderer = nullptr;
    // Working list of the latest bolt; the bolt proper runs from startIndex to the end.
    std::vector<Segment> segments;
    int startIndex = 0;
    float duration = 0.0f;  // game time (seconds) at which the bolt ends

private:
    engine::Routine DoUpdate(std::vector<engine::Vector3> positions);

    bool seeded_ = false;
};

}  // namespace game
