// A whole game frame at load: the real scene with the ball pool filled (every slot: Basic balls in the
// general slots, Pierce and Fire in their own) on the fullest stage, ticked at 60 frames per second, so
// a frame holds the physics step, contacts, hits, destruction and level advance. Beside it, in the same
// run, bare Box2D steps the same bodies (a snapshot of the balls, bricks and walls), and the headless game
// runs with 10, 100 and the full pool of balls, reported as game seconds per wall second. A second frame
// measure runs the full pool with every effect going: Poison, Lightning and Fire balls among the Basic
// ones, the fire and poison spread and decay skills and the embers bought, the laser card in a slot. The
// drawn frame adds to the plain frame the scene drawer and the SDL renderer into an offscreen target.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "collection/CardNumbers.h"
#include "collection/Cards.h"
#include "core/ActiveScene.h"
#include "core/Main.h"
#include "engine/BoxCollider2D.h"
#include "engine/CircleCollider2D.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/LogCapture.h"
#include "engine/ManualClock.h"
#include "engine/Rigidbody2D.h"
#include "engine/Scene.h"
#include "engine/SceneDrawer.h"
#include "engine/SdlRenderer.h"
#include "engine/Settings.h"
#include "playfield/BallData.h"
#include "playfield/Stages.h"
#include "progression/PurchasedSkills.h"
#include "progression/SkillData.h"
#include "progression/SkillNames.h"
#include "progression/SkillsManager.h"
#include "scene/GameScene.h"
#include "scene/OutsideServices.h"
#include "scene/SceneValues.h"
#include "ui/IntSelect.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFullPool = 550;
constexpr int kFullestLayout = 20;  // 132 small bricks
constexpr std::uint32_t kSeed = 20261226u;
constexpr int kBasic = 0;
constexpr int kPoison = 3;
constexpr int kPierce = 7;
constexpr int kFire = 9;
constexpr int kLightning = 10;
constexpr float kLaserInterval = 2.0f;
// The skills that keep bricks burning and poisoned, spread both and drop embers, bought at their first level.
constexpr std::string_view kEffectSkills[] = {game::kPoisonDecaySkill, game::kPoisonPoisonSpread,
                                              game::kFireSpreadSkill,  game::kFireWalkingOnEmbers,
                                              game::kFireLastingFire,  game::kLightningChainSize};
constexpr double kWarmUpSeconds = 3.0;
constexpr int kSpeedLevel = 60;
constexpr double kLevel = 40.0;
const engine::Color kBackground = engine::Color::FromBytes(18, 20, 32);

// The running game with `balls` balls in play; with every effect, the general slots hold Basic, Poison and
// Lightning balls in turn and the effect skills and the laser card are owned.
class Game {
public:
    // What the pool holds: Basic balls (with Pierce and Fire in their own slots); Basic, Poison and
    // Lightning in turn; the same with every effect's skills and the laser card owned.
    enum class Load { Plain, EffectKinds, EveryEffect };

    explicit Game(int balls, Load load = Load::Plain)
        : engine_(std::make_unique<engine::ManualClock>(), std::make_unique<engine::Settings>(), kSeed) {
        game::ActiveScene::Set(&engine_.GetScene());
        services_.emplace(engine_, std::nullopt);
        engine_.GetScene().SetBuilder(
            [this](engine::Scene& scene) { game::GameScene::Build(scene, *services_); });
        engine_.GetScene().Load();
        engine_.Tick(kFrame);
        if (load == Load::EveryEffect) {
            OwnEveryEffect();
        }
        Populate(balls, load != Load::Plain);
    }
    ~Game() { game::ActiveScene::Set(nullptr); }

    engine::Engine& GetEngine() { return engine_; }

private:
    static void OwnEveryEffect() {
        game::Main& main = *game::Main::Instance();
        game::SkillsManager& skills = *main.skillManager;
        // The tree definition as a load (or the skill-tree window) reads it, then the purchases.
        skills.Load(nullptr);
        for (const std::string_view name : kEffectSkills) {
            if (std::shared_ptr<game::SkillData> skill = skills.GetSkillByName(name)) {
                skills.PurchasedSkills->AddNewSkill(skill);
            }
        }
        game::Cards& cards = *main.cards;
        cards.cardActive[game::kCardLaser] = true;
        cards.cardLevel[game::kCardLaser] = 1;
        cards.cardBenefit[game::kCardLaser].fill(kLaserInterval);
        // The fire and poison routines read the skills when they start.
        main.Initialization();
    }

    void Populate(int balls, bool effectKinds) {
        game::Main& main = *game::Main::Instance();
        game::BallData& ballData = *main.ballData;
        ballData.Initialization();
        const std::vector<int> kinds = effectKinds
                                           ? std::vector<int>{kBasic, kPierce, kFire, kPoison, kLightning}
                                           : std::vector<int>{kBasic, kPierce, kFire};
        for (std::size_t slot = 0; slot < kinds.size(); ++slot) {
            ballData.ballUnlocked[static_cast<std::size_t>(kinds[slot])] = true;
            ballData.ballSlotPicked[static_cast<std::size_t>(kinds[slot])] = static_cast<int>(slot);
        }
        ballData.ballTypesUnlocked = static_cast<int>(kinds.size());
        ballData.AssignBallArrayValues();
        // Balls of a game well under way: upgraded speed, so they cross the playfield in a second or two.
        for (const int kind : kinds) {
            main.ballSpeedLevel[static_cast<std::size_t>(kind)] = kSpeedLevel;
        }
        // A level whose bricks take a good number of hits, so stages are cleared now and then, not every
        // frame.
        main.currentLevel = kLevel;
        main.stages->stageSelectInt = kFullestLayout;
        main.stages->SetStage();
        main.BallsStatCalc();
        main.ballSpawnFromGameStart = true;
        const int generalKinds[] = {kBasic, kPoison, kLightning};
        for (int i = 0; i < balls; ++i) {
            const bool full = balls >= kFullPool;
            const int general = effectKinds ? generalKinds[i % 3] : kBasic;
            game::IntSelect::ballUpgradeSelect = !full || i < 460 ? general : (i < 500 ? kPierce : kFire);
            main.NewBall(false);
        }
        main.ballSpawnFromGameStart = false;
        main.BallsStatCalc();
        // A few seconds of play spread the balls out from the spawn point before anything is measured.
        engine_.RunFor(kWarmUpSeconds);
    }

    engine::LogCapture quiet_;
    engine::Engine engine_;
    std::optional<game::OutsideServices> services_;
};

// Bare Box2D holding the same bodies as the game at this moment, with their materials and which of them
// meet.
class BareWorld {
public:
    // Balls that stand inside a brick (a stage was just laid out over them) are left out: the game
    // respawns those, while bare Box2D would spend its time pushing them out.
    explicit BareWorld(const engine::Scene& scene) : world_(b2Vec2(0.0f, 0.0f)) {
        std::vector<engine::Bounds> boxes;
        for (engine::BoxCollider2D* box : scene.FindObjectsOfType<engine::BoxCollider2D>()) {
            const engine::Bounds bounds = box->GetBounds();
            boxes.push_back(bounds);
            b2BodyDef def;
            const engine::Vector2 center = bounds.Center();
            def.position.Set(center.x, center.y);
            b2Body* created = world_.CreateBody(&def);
            b2PolygonShape shape;
            const engine::Vector2 size = bounds.Size();
            shape.SetAsBox(size.x * 0.5f, size.y * 0.5f);
            b2FixtureDef fixture = Surface(*box);
            fixture.shape = &shape;
            fixture.filter.categoryBits =
                box->GetGameObject().Layer() == game::scene_values::kWallLayer ? kWallBits : kBrickBits;
            created->CreateFixture(&fixture);
        }
        for (engine::CircleCollider2D* circle : scene.FindObjectsOfType<engine::CircleCollider2D>()) {
            const engine::Rigidbody2D* body = circle->AttachedRigidbody();
            const engine::Vector2 position = circle->GetTransform().Position();
            const float radius = circle->WorldRadius();
            if (body == nullptr || circle->IsTrigger() || Inside(boxes, position, radius)) {
                continue;
            }
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.bullet = true;
            def.fixedRotation = true;
            def.position.Set(position.x, position.y);
            const engine::Vector2 velocity = body->Velocity();
            def.linearVelocity.Set(velocity.x, velocity.y);
            b2Body* created = world_.CreateBody(&def);
            b2CircleShape shape;
            shape.m_radius = radius;
            b2FixtureDef fixture = Surface(*circle);
            fixture.shape = &shape;
            // Balls do not meet each other, and Pierce balls pass through bricks, as in the game.
            fixture.filter.categoryBits = kBallBits;
            fixture.filter.maskBits = circle->GetGameObject().Layer() == game::scene_values::kPierceBallLayer
                                          ? kWallBits
                                          : kWallBits | kBrickBits;
            created->CreateFixture(&fixture);
            ++balls_;
        }
    }

    int Balls() const { return balls_; }
    void Step() { world_.Step(0.02f, 8, 3); }

private:
    static constexpr std::uint16_t kWallBits = 0x1;
    static constexpr std::uint16_t kBrickBits = 0x2;
    static constexpr std::uint16_t kBallBits = 0x4;

    // The collider's friction, bounciness and density: a ball without its density would have no mass
    // and pass through everything.
    static b2FixtureDef Surface(const engine::Collider2D& collider) {
        const engine::PhysicsMaterial2D& material = collider.Material();
        b2FixtureDef fixture;
        fixture.friction = material.friction;
        fixture.restitution = material.bounciness;
        fixture.restitutionThreshold = material.bounceThreshold;
        fixture.density = material.density;
        return fixture;
    }

    static bool Inside(const std::vector<engine::Bounds>& boxes, engine::Vector2 point, float radius) {
        for (const engine::Bounds& box : boxes) {
            if (point.x > box.min.x - radius && point.x < box.max.x + radius &&
                point.y > box.min.y - radius && point.y < box.max.y + radius) {
                return true;
            }
        }
        return false;
    }

    b2World world_;
    int balls_ = 0;
};

void BM_GameFrameFullPool(benchmark::State& state) {
    Game game(kFullPool);
    for (auto _ : state) {
        game.GetEngine().Tick(kFrame);
    }
}

// The same kinds of ball as below without the skills and the card: what the effects themselves cost.
void BM_GameFrameFullPoolEffectKinds(benchmark::State& state) {
    Game game(kFullPool, Game::Load::EffectKinds);
    for (auto _ : state) {
        game.GetEngine().Tick(kFrame);
    }
}

void BM_GameFrameFullPoolEveryEffect(benchmark::State& state) {
    Game game(kFullPool, Game::Load::EveryEffect);
    const game::Main& main = *game::Main::Instance();
    const double fire = main.damageCausedByFireTotal;
    const double poison = main.damageCausedByPoisonTotal;
    const double lightning = main.damageCausedByLightningTotal;
    const double laser = main.damageCausedByLaserTotal;
    for (auto _ : state) {
        game.GetEngine().Tick(kFrame);
    }
    // What each effect dealt while measured, to show that all of them were at work.
    state.counters["fire"] = main.damageCausedByFireTotal - fire;
    state.counters["poison"] = main.damageCausedByPoisonTotal - poison;
    state.counters["lightning"] = main.damageCausedByLightningTotal - lightning;
    state.counters["laser"] = main.damageCausedByLaserTotal - laser;
    int poisoned = 0;
    int burning = 0;
    for (std::size_t brick = 0; brick < main.brickObject.size(); ++brick) {
        poisoned += main.brickPoisonBool[brick] ? 1 : 0;
        burning += main.brickFireBool[brick] ? 1 : 0;
    }
    state.counters["poisoned_bricks"] = poisoned;
    state.counters["burning_bricks"] = burning;
}

// The frame as a player sees it: the same simulated frame, then the scene drawer's draw list rendered
// into an offscreen target of the camera's size by the SDL renderer.
void BM_DrawnFrameFullPool(benchmark::State& state) {
    Game game(kFullPool);
    engine::Engine& engine = game.GetEngine();
    engine::SdlRendererDef def;
    def.mode = engine::SdlRendererDef::Mode::Offscreen;
    def.width = engine.GetCamera().PixelWidth();
    def.height = engine.GetCamera().PixelHeight();
    const std::unique_ptr<engine::SdlRenderer> renderer = engine::SdlRenderer::Create(def);
    if (!renderer) {
        state.SkipWithError("the offscreen renderer could not be set up");
        return;
    }
    engine::SceneDrawer drawer;
    engine::DrawList drawList;
    for (auto _ : state) {
        engine.Tick(kFrame);
        drawer.Draw(engine.GetScene(), engine.GetCamera(), drawList);
        renderer->BeginFrame(kBackground);
        renderer->Submit(drawList);
        renderer->EndFrame();
    }
    state.counters["draw_commands"] = static_cast<double>(drawList.Size());
}

void BM_BareBox2DStepSameBodies(benchmark::State& state) {
    Game game(kFullPool);
    BareWorld world(game.GetEngine().GetScene());
    for (auto _ : state) {
        world.Step();
    }
    state.counters["balls"] = world.Balls();
}

// Game seconds per wall second, headless, at the given number of balls.
void BM_HeadlessSpeed(benchmark::State& state) {
    Game game(static_cast<int>(state.range(0)));
    constexpr double kGameSeconds = 5.0;
    double gameSeconds = 0.0;
    double wallSeconds = 0.0;
    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
        game.GetEngine().RunFor(kGameSeconds);
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        gameSeconds += kGameSeconds;
    }
    state.counters["game_s_per_wall_s"] = gameSeconds / wallSeconds;
}

BENCHMARK(BM_GameFrameFullPool)->Iterations(600)->Repetitions(5)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameFrameFullPoolEffectKinds)->Iterations(600)->Repetitions(5)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameFrameFullPoolEveryEffect)->Iterations(600)->Repetitions(5)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawnFrameFullPool)->Iterations(60)->Repetitions(3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareBox2DStepSameBodies)->Iterations(600)->Repetitions(5)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HeadlessSpeed)->Arg(10)->Arg(100)->Arg(kFullPool)->Iterations(2)->Unit(benchmark::kMillisecond);

// Console output as usual, then the frame against the bare step and the headless speeds in one summary.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& reports) override {
        for (const Run& run : reports) {
            const std::string name = run.run_name.function_name;
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                medians_[name] = run.GetAdjustedRealTime();
            }
            if (name == "BM_HeadlessSpeed" && run.run_type == Run::RT_Iteration) {
                speeds_[run.run_name.args] = run.counters.at("game_s_per_wall_s");
            }
        }
        ConsoleReporter::ReportRuns(reports);
    }

    void PrintSummary() const {
        const auto frame = medians_.find("BM_GameFrameFullPool");
        const auto bare = medians_.find("BM_BareBox2DStepSameBodies");
        if (frame != medians_.end() && bare != medians_.end() && bare->second > 0.0) {
            std::printf("\nframe at the full pool (median): %.1f us, bare Box2D step %.1f us, ratio %.2f\n",
                        frame->second, bare->second, frame->second / bare->second);
        }
        const auto drawn = medians_.find("BM_DrawnFrameFullPool");
        if (frame != medians_.end() && drawn != medians_.end()) {
            std::printf(
                "drawn frame at the full pool (median): %.1f us beside the simulated frame's %.1f us, "
                "drawing and rendering %.1f us\n",
                drawn->second, frame->second, drawn->second - frame->second);
        }
        const auto kinds = medians_.find("BM_GameFrameFullPoolEffectKinds");
        const auto effects = medians_.find("BM_GameFrameFullPoolEveryEffect");
        if (frame != medians_.end() && kinds != medians_.end() && effects != medians_.end() &&
            frame->second > 0.0 && kinds->second > 0.0) {
            std::printf(
                "frame with every effect (median): %.1f us, %.2f x the plain frame, %.2f x the same "
                "kinds of ball without the effects (%.1f us)\n",
                effects->second, effects->second / frame->second, effects->second / kinds->second,
                kinds->second);
        }
        for (const auto& [balls, speed] : speeds_) {
            std::printf("headless with %s balls: %.0fx real time\n", balls.c_str(), speed);
        }
    }

private:
    std::map<std::string, double> medians_;
    std::map<std::string, double> speeds_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintSummary();
    benchmark::Shutdown();
    return 0;
}
