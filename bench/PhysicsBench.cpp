// Physics step at the full ball pool: 550 bullet balls at speed 8 in four walls with a full brick grid,
// stepped in fixed steps of 0.02 s through our PhysicsWorld and, as the reference, the same world built on
// bare Box2D. Prints the cost per step of each and their ratio (ours / bare).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "engine/PhysicsWorld.h"

namespace {

// The world both variants build.
constexpr int kBallCount = 550;
// A ball is 0.5 across. The brick grid spans x from -6 to 6 inside walls at -6.5 and 6.5, so the
// gap on either side of the grid is exactly one ball wide.
constexpr float kBallRadius = 0.25f;
constexpr float kBallSpeed = 8.0f;
constexpr int kBrickColumns = 12;
constexpr int kBrickRows = 11;
constexpr float kBrickWidth = 1.0f;
constexpr float kBrickHeight = 0.5f;
constexpr float kFieldHalfWidth = 6.5f;
constexpr float kFieldHalfHeight = 12.0f;
constexpr float kWallThickness = 1.0f;
constexpr float kBricksTop = 10.0f;
constexpr float kStep = 0.02f;
constexpr int kStepsPerRun = 2000;
// Only the difference between these two numbers matters in this benchmark: BuildOurs switches off
// ball against ball, and puts the walls on the brick layer too.
constexpr int kBallLayer = 8;
constexpr int kBrickLayer = 9;
constexpr std::uint32_t kSeed = 20240611u;

// A box by its centre and full size. Box2D's SetAsBox takes half extents, so BuildBare halves the
// size.
struct Box {
    engine::Vector2 center;
    engine::Vector2 size;
};

struct Ball {
    engine::Vector2 position;
    engine::Vector2 velocity;
};

struct Stage {
    std::vector<Box> walls;
    std::vector<Box> bricks;
    std::vector<Ball> balls;
};

// Lays out walls, bricks and balls as plain data, so both builders read identical numbers. The
// wall centres sit half a thickness outside the field (x = 6.5 + 0.5 = 7, y = 12.5), which puts
// their inner faces exactly on the field's edge. The walls run the full outer lengths, 15 and 26,
// so they overlap at the corners and leave no gap for a ball.
Stage MakeStage() {
    Stage stage;
    const float outerWidth = 2.0f * (kFieldHalfWidth + kWallThickness);
    const float outerHeight = 2.0f * (kFieldHalfHeight + kWallThickness);
    const float sideX = kFieldHalfWidth + kWallThickness * 0.5f;
    const float sideY = kFieldHalfHeight + kWallThickness * 0.5f;
    stage.walls = {{{0.0f, sideY}, {outerWidth, kWallThickness}},
                   {{0.0f, -sideY}, {outerWidth, kWallThickness}},
                   {{sideX, 0.0f}, {kWallThickness, outerHeight}},
                   {{-sideX, 0.0f}, {kWallThickness, outerHeight}}};
    // Centre of the first column: -0.5 * 1 * 11 = -5.5. The last column then lands at 5.5 and the
    // grid is centred on x = 0.
    const float left = -0.5f * kBrickWidth * static_cast<float>(kBrickColumns - 1);
    for (int row = 0; row < kBrickRows; ++row) {
        for (int column = 0; column < kBrickColumns; ++column) {
            // The extra half row turns the grid's top edge into a centre: row 0 sits at 10 - 0.25
            // = 9.75 and row 10 at 4.75.
            stage.bricks.push_back({{left + kBrickWidth * static_cast<float>(column),
                                     kBricksTop - kBrickHeight * (static_cast<float>(row) + 0.5f)},
                                    {kBrickWidth, kBrickHeight}});
        }
    }
    // The lower edge of the grid, 10 - 0.5 * 11 = 4.5. Ball centres stay a radius below it and a
    // radius off the walls (y from -11.75 to 4.25), so no ball starts inside a box. Balls may
    // start on top of each other, which does no harm because they do not collide.
    const float bricksBottom = kBricksTop - kBrickHeight * static_cast<float>(kBrickRows);
    std::mt19937 random(kSeed);
    std::uniform_real_distribution<float> x(-kFieldHalfWidth + kBallRadius, kFieldHalfWidth - kBallRadius);
    std::uniform_real_distribution<float> y(-kFieldHalfHeight + kBallRadius, bricksBottom - kBallRadius);
    std::uniform_real_distribution<float> angle(0.0f, 2.0f * std::numbers::pi_v<float>);
    for (int i = 0; i < kBallCount; ++i) {
        // The angle is drawn first, then x and y; braces evaluate left to right, so the order of
        // draws is fixed. Changing that order gives a different stage from the same seed.
        const float a = angle(random);
        stage.balls.push_back({{x(random), y(random)}, {kBallSpeed * std::cos(a), kBallSpeed * std::sin(a)}});
    }
    return stage;
}

// Built on the first call and shared read-only afterwards. Both benchmarks call it before their
// timed loops, so the layout is not part of a step's cost.
const Stage& TheStage() {
    static const Stage stage = MakeStage();
    return stage;
}

// Our layer.
void BuildOurs(engine::PhysicsWorld& world, const Stage& stage) {
    world.SetLayerCollision(kBallLayer, kBallLayer, false);
    const auto addBoxes = [&](const std::vector<Box>& boxes) {
        for (const Box& box : boxes) {
            engine::BodyDef body;
            body.position = box.center;
            engine::BoxShapeDef shape;
            shape.size = box.size;
            shape.layer = kBrickLayer;
            world.CreateBoxShape(world.CreateBody(body), shape);
        }
    };
    addBoxes(stage.walls);
    addBoxes(stage.bricks);
    for (const Ball& ball : stage.balls) {
        engine::BodyDef body;
        body.type = engine::BodyType::Dynamic;
        body.position = ball.position;
        body.linearVelocity = ball.velocity;
        body.bullet = true;
        body.fixedRotation = true;
        engine::CircleShapeDef shape;
        shape.radius = kBallRadius;
        shape.layer = kBallLayer;
        shape.restitution = 1.0f;
        shape.friction = 0.0f;
        shape.restitutionThreshold = 0.0f;
        world.CreateCircleShape(world.CreateBody(body), shape);
    }
}

// Bare Box2D: the same bodies and materials; balls skip each other through Box2D's own category bits.
constexpr std::uint16_t kBallCategory = 0x0002;
constexpr std::uint16_t kBrickCategory = 0x0004;

// Has to mirror BuildOurs body for body, or the ratio compares different work. Sleeping is off so
// that no body can drop out of the solver and make later steps cheaper.
void BuildBare(b2World& world, const Stage& stage) {
    world.SetAllowSleeping(false);
    const auto addBoxes = [&](const std::vector<Box>& boxes) {
        for (const Box& box : boxes) {
            b2BodyDef body;
            body.position.Set(box.center.x, box.center.y);
            b2PolygonShape polygon;
            polygon.SetAsBox(box.size.x * 0.5f, box.size.y * 0.5f);
            b2FixtureDef fixture;
            fixture.shape = &polygon;
            fixture.density = 1.0f;
            fixture.filter.categoryBits = kBrickCategory;
            // CreateFixture clones the shape, so the local polygon may go out of scope; the world
            // owns the body.
            world.CreateBody(&body)->CreateFixture(&fixture);
        }
    };
    addBoxes(stage.walls);
    addBoxes(stage.bricks);
    for (const Ball& ball : stage.balls) {
        b2BodyDef body;
        body.type = b2_dynamicBody;
        body.position.Set(ball.position.x, ball.position.y);
        body.linearVelocity.Set(ball.velocity.x, ball.velocity.y);
        body.bullet = true;
        body.fixedRotation = true;
        b2CircleShape circle;
        circle.m_radius = kBallRadius;
        b2FixtureDef fixture;
        fixture.shape = &circle;
        fixture.density = 1.0f;
        // Box2D mixes restitution by the larger value, friction by the root of the product and the
        // threshold by the smaller one. The ball's 1, 0 and 0 therefore decide each contact, and
        // the boxes can keep their defaults.
        fixture.restitution = 1.0f;
        fixture.friction = 0.0f;
        fixture.restitutionThreshold = 0.0f;
        fixture.filter.categoryBits = kBallCategory;
        // A pair meets only if each side's mask holds the other's category. Ball against ball
        // gives 0x0004 & 0x0002 = 0 and is skipped; the boxes keep the default mask, which accepts
        // balls.
        fixture.filter.maskBits = kBrickCategory;
        world.CreateBody(&body)->CreateFixture(&fixture);
    }
}

// World and bodies are built before the loop, so only the step and the reading of its event count
// are timed.
void BM_PhysicsWorldStep(benchmark::State& state) {
    engine::PhysicsWorld world;
    BuildOurs(world, TheStage());
    std::size_t events = 0;
    for (auto _ : state) {
        world.Step(kStep);
        events += world.Events().size();
    }
    state.counters["events/step"] = static_cast<double>(events) / static_cast<double>(state.iterations());
}

void BM_BareBox2DStep(benchmark::State& state) {
    b2World world(b2Vec2(0.0f, 0.0f));
    BuildBare(world, TheStage());
    for (auto _ : state) {
        // The iteration counts come from PhysicsWorld, so a change there reaches the reference as
        // well.
        world.Step(kStep, engine::PhysicsWorld::kVelocityIterations,
                   engine::PhysicsWorld::kPositionIterations);
    }
}

// Each repetition starts from the same stage and runs the same number of steps, so both variants simulate
// the same motion; the repetitions of the two are interleaved so that drifts of the machine touch both alike.
BENCHMARK(BM_PhysicsWorldStep)->Iterations(kStepsPerRun)->Repetitions(7)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareBox2DStep)->Iterations(kStepsPerRun)->Repetitions(7)->Unit(benchmark::kMicrosecond);

// Console output as usual, plus the medians of the two variants kept for the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Medians exist because the benchmarks are registered with repetitions. The key is the bare
    // function name, without the iteration and repetition suffixes, and the time is in the unit
    // set at registration, which PrintRatio prints as microseconds.
    void ReportRuns(const std::vector<Run>& reports) override {
        for (const Run& run : reports) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                medians_[run.run_name.function_name] = run.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(reports);
    }

    void PrintRatio() const {
        const auto ours = medians_.find("BM_PhysicsWorldStep");
        const auto bare = medians_.find("BM_BareBox2DStep");
        // A command-line filter can leave either variant out, and then no ratio is printed. The
        // last test keeps the division from a zero divisor.
        if (ours == medians_.end() || bare == medians_.end() || bare->second <= 0.0) {
            return;
        }
        std::printf("\nper step (median): PhysicsWorld %.1f us, bare Box2D %.1f us, ratio ours / bare %.3f\n",
                    ours->second, bare->second, ours->second / bare->second);
    }

private:
    std::map<std::string, double> medians_;
};

}  // namespace

int main(int argc, char** argv) {
    // Repetitions of the two variants are interleaved unless the command line says otherwise.
    std::vector<char*> args(argv, argv + argc);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    // Placed right after the program name and ahead of the caller's flags: flags are parsed in
    // order, so a later one from the command line wins. The string must outlive the parsing, since
    // the vector holds only a pointer into it.
    args.insert(args.begin() + 1, interleave.data());
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) {
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio();
    benchmark::Shutdown();
    return 0;
}
