/*
 * Turns Main's damage statistics for this world into percentages and hands them out as text.
 * CalculatePercentageTotal has to run before the texts mean anything: it sums the damage first and
 * then divides each counted kind by that sum, while GetPercentageDamage just formats the stored
 * results.
 */
#include "core/CalculatePercentageDamage.h"

#include <cassert>

#include "core/BallTypes.h"
#include "core/Main.h"
#include "engine/GameObject.h"
#include "engine/NumberFormat.h"
#include "engine/Scene.h"

namespace game {

namespace {

// The kinds whose own hits count; Poison (credited with its decay damage instead) and Cash do not.
constexpr std::array<int, 10> kHitKinds{0, 1, 2, 4, 5, 7, 8, 9, 10, 11};
constexpr int kPoison = static_cast<int>(BallTypes::Poison);
constexpr int kCash = static_cast<int>(BallTypes::Cash);

}  // namespace

CalculatePercentageDamage* CalculatePercentageDamage::CalculatePercentageDamageInstance() {
    return instance_.Get();
}

void CalculatePercentageDamage::Awake() {
    // Comparing with `this` lets the kept instance pass if Awake runs on it again; once it is
    // gone, the next one created takes its place.
    if (instance_.IsAlive() && instance_.Get() != this) {
        GetScene().Destroy(GetGameObject());
        return;
    }
    instance_ = this;
    GetScene().DontDestroyOnLoad(GetGameObject());
}

void CalculatePercentageDamage::CalculatePercentageTotal() {
    const Main* main = Main::Instance();
    assert(main != nullptr && "the damage shares need the scene's Main");
    double total = 0.0;
    for (int kind : kHitKinds) {
        total += main->ballDamageDealtThisWorld[kind];
    }
    // Part of the total, so that the shares add up to 100 apart from rounding: hits of 30 and 10
    // with 10 decay damage give 60, 20 and 20.
    total += main->damageCausedByPoisonDecayThisWorld;

    // A world without damage yet (new game, right after a prestige) has no shares rather than 0 / 0.
    auto share = [total](double damage) {
        return total == 0.0 ? 0.0f : static_cast<float>(damage * 100.0 / total);
    };
    for (int kind : kHitKinds) {
        TotalStageDamageBalls[kind] = share(main->ballDamageDealtThisWorld[kind]);
    }
    TotalStageDamageBalls[kPoison] = share(main->damageCausedByPoisonDecayThisWorld);
}

std::string CalculatePercentageDamage::GetPercentageDamage(int BallNumber) const {
    if (BallNumber < 0 || BallNumber >= static_cast<int>(TotalStageDamageBalls.size()) ||
        BallNumber == kCash) {
        return "None";
    }
    return engine::NumberFormat::Format(TotalStageDamageBalls[BallNumber], "0.00") + "%";
}

}  // namespace game
