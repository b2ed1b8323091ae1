// SkillEffectsFixture: the real scene after its first frame, cleared for one effect at a time: no brick
// and no ball in play and Main's routines stopped (the speed keeper and the fire and poison rounds would
// otherwise act on the test's balls and bricks). Tests then put bricks and balls where they want them,
// own skills with the values they want, and run whole frames of game time. Header-only.
#pragma once

#include <cmath>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/BallTypes.h"
#include "core/Main.h"
#include "engine/BoxCollider2D.h"
#include "engine/CircleCollider2D.h"
#include "engine/Collision2D.h"
#include "engine/GameObject.h"
#include "engine/Rigidbody2D.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/Vector2.h"
#include "playfield/Ball.h"
#include "playfield/BallData.h"
#include "playfield/Stages.h"
#include "progression/PurchasedSkills.h"
#include "progression/SkillData.h"
#include "progression/SkillNames.h"
#include "progression/SkillsManager.h"
#include "support/GameSceneFixture.h"

namespace testsupport {

class SkillEffectsFixture : public GameSceneFixture {
protected:
    static constexpr double kHitPoints = 1.0e6;

    SkillEffectsFixture() : main_(GetMain()) {}

    void SetUp() override {
        RunFrames(1);
        for (engine::GameObject* brick : main_.brickObject) {
            brick->SetActive(false);
        }
        for (engine::GameObject* ball : main_.ballObject) {
            ball->SetActive(false);
        }
        main_.StopAllRoutines();
        main_.stages->stageLoading = false;
        main_.skillManager->PurchasedSkills = std::make_shared<game::PurchasedSkills>();
    }

    // Owns the skill at level 0 with this value (its definition replaces any earlier one of that name).
    void Own(std::string_view name, double value = 1.0) {
        auto skill = std::make_shared<game::SkillData>();
        skill->Name = name;
        skill->Others = {value};
        game::SkillsManager& skills = *main_.skillManager;
        std::erase_if(skills.SkillsList, [&name](const auto& defined) { return defined->Name == name; });
        skills.SkillsList.push_back(skill);
        skills.PurchasedSkills->List.push_back(skill);
        skills.PurchasedSkills->LevelsList.push_back(0);
    }

    engine::GameObject& PlaceBrick(std::size_t index, engine::Vector2 at, double hitPoints = kHitPoints) {
        engine::GameObject& brick = *main_.brickObject[index];
        brick.GetTransform().SetPosition({at.x, at.y, 0.0f});
        brick.SetActive(true);
        main_.brickHitpoints[index] = hitPoints;
        main_.brickHitpoinsFull[index] = hitPoints;
        main_.brickTypeInt[index] = 0;
        main_.brickGemBool[index] = false;
        main_.brickFireBool[index] = false;
        main_.brickPoisonBool[index] = false;
        return brick;
    }

    // Pool slot `slot` as a ball of `kind` at `at`, standing still.
    game::Ball& PlaceBall(std::size_t slot, int kind, engine::Vector2 at, double power = 10.0) {
        engine::GameObject& object = *main_.ballObject[slot];
        game::Ball& ball = *main_.ball[slot];
        ball.ballType = kind;
        ball.power = power;
        ball.speed = 0.0f;
        object.GetTransform().SetLocalScale({0.18f, 0.18f, 1.0f});
        object.GetTransform().SetPosition({at.x, at.y, 0.0f});
        object.SetActive(true);
        main_.ballRB[slot]->SetVelocity({0.0f, 0.0f});
        return ball;
    }

    // A contact of the ball's own collider with a brick, as the engine reports one.
    static void Touch(game::Ball& ball, engine::GameObject& brick) {
        engine::Collision2D collision(*brick.GetComponent<engine::BoxCollider2D>(),
                                      *ball.GetComponent<engine::CircleCollider2D>(), 0, {}, {});
        ball.OnCollisionEnter2D(collision);
    }

    double Lost(std::size_t brick) const { return kHitPoints - main_.brickHitpoints[brick]; }

    void RunSeconds(double seconds) { RunFrames(static_cast<int>(std::lround(seconds * 60.0))); }

    // The live (not destroyed) objects of the scene that carry T.
    template <class T>
    std::vector<T*> Live() {
        return GetScene().FindObjectsOfType<T>();
    }

    game::Main& main_;
};

}  // namespace testsupport
