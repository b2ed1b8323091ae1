#include "collection/Boosts.h"

#include "core/Main.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/NumberFormat.h"
#include "engine/Text.h"

namespace game {

namespace {

constexpr double kLastAdDateSlackMinutes = 5.0;

}  // namespace

void Boosts::Initialization() {
    const engine::DateTime now = GetEngine().GetClock().Now();
    const engine::DateTime earliest(2018, 1, 1);
    if (lastAdDate < earliest || lastAdDate > now.AddMinutes(kLastAdDateSlackMinutes)) {
        lastAdDate = now;
    }
    AdBoostButtonUpdate();
}

void Boosts::AdBoostButtonUpdate() {
    if (adBoostMainButtonObject == nullptr || !adBoostMainButtonObject->ActiveSelf() || main == nullptr) {
        return;
    }
    main->CashIAPBonusCalc();
    if (adBoostMainTopText == nullptr) {
        return;
    }
    if (main->starterPackUnlockedBool || main->epicPackUnlockedBool) {
        adBoostMainTopText->text =
            "Cash x" +
            engine::NumberFormat::Format(main->cashIAPBonus * static_cast<double>(adBoostBonus), "f0");
    } else {
        adBoostMainTopText->text = "Cash x" + engine::NumberFormat::Format(adBoostBonus, "f1");
    }
}

void Boosts::BallValueBoostStop() {
    StopRoutine(kBallValueBoostRoutine);
}

// The panel follows with the ad panels.
void Boosts::AdBoostPanelOpen() {}

}  // namespace game
