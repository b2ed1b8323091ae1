/*
 * Runs the cash label's count-up in a small hand-built scene with chosen frame lengths. Main holds
 * the balance as a double, UIManager holds the timer, the start value and the float on display,
 * and CashCounter advances them in each frame while its object is active. Text goes through
 * Converter, which is why the scene needs one. Each test sets the duration and the balance first,
 * then restarts the count-up and runs frames.
 */
#include "core/CashCounter.h"

#include <gtest/gtest.h>

#include "CoreTestScene.h"
#include "core/Converter.h"
#include "core/Main.h"
#include "engine/Text.h"
#include "persistence/SaveLoad.h"
#include "ui/UIManager.h"

namespace game {
namespace {

class CashCounterTest : public testing::CoreTestScene {
protected:
    void SetUp() override {
        build = [this](engine::Scene& scene) {
            scene.CreateObject("SaveLoad").AddComponent<SaveLoad>();
            main = &scene.CreateObject("Main").AddComponent<Main>();
            uiManager = &scene.CreateObject("UIManager").AddComponent<UIManager>();
            uiManager->cashText = &scene.CreateObject("CashText").AddComponent<engine::Text>();
            Converter& converter = scene.CreateObject("Converter").AddComponent<Converter>();
            converter.uiManager = uiManager;
            counterObject = &scene.CreateObject("CashCounter");
            CashCounter& counter = counterObject->AddComponent<CashCounter>();
            counter.main = main;
            counter.uiManager = uiManager;
            // The counter starts switched off, so frames change nothing until RestartCountUp
            // activates it.
            counterObject->SetActive(false);
        };
        Load();
    }

    // What CashUpdate does when the cash changes: restart the count-up from the value shown.
    void RestartCountUp() {
        uiManager->cashAnimTimer = 0.0f;
        // The shown value becomes the new starting point; without this the count would begin from
        // an older one and the label would jump.
        uiManager->savedDisplayedCash = uiManager->displayedCash;
        counterObject->SetActive(true);
    }

    const std::string& Label() const { return uiManager->cashText->text; }

    Main* main = nullptr;
    UIManager* uiManager = nullptr;
    engine::GameObject* counterObject = nullptr;
};

TEST_F(CashCounterTest, CountsUpOverTheDuration) {
    uiManager->cashAnimDurationSec = 0.3f;
    uiManager->displayedCash = 100.0f;
    main->cash = 200.0;
    RestartCountUp();

    // Half of the 0.3 s has passed, so the value is 100 + (200 - 100) * 0.5 = 150.
    Frame(0.15f);
    EXPECT_FLOAT_EQ(uiManager->displayedCash, 150.0f);
    EXPECT_EQ(Label(), "$ 150");

    Frame(0.15f);
    EXPECT_FLOAT_EQ(uiManager->displayedCash, 200.0f);
    EXPECT_EQ(Label(), "$ 200");

    // Past the duration the value stays at the balance.
    Frame(0.5f);
    EXPECT_FLOAT_EQ(uiManager->displayedCash, 200.0f);
    EXPECT_EQ(Label(), "$ 200");
}

TEST_F(CashCounterTest, TheCountUpIsSinglePrecision) {
    uiManager->cashAnimDurationSec = 0.3f;
    uiManager->displayedCash = 0.0f;
    // Floats of this size are 8 apart, which is why the end value is 3 above the balance.
    main->cash = 123456789.0;  // not a float: the count-up ends at the nearest float, 123456792
    RestartCountUp();
    Frame(0.5f);
    EXPECT_EQ(uiManager->displayedCash, 123456792.0f);
    EXPECT_EQ(Label(), "$ 123.46M");
}

TEST_F(CashCounterTest, BalancesFrom1e30AreShownDirectly) {
    uiManager->cashAnimDurationSec = 0.3f;
    uiManager->displayedCash = 100.0f;
    main->cash = 2e30;
    RestartCountUp();

    Frame(0.01f);
    EXPECT_EQ(Label(), "$ 2.00N");
    EXPECT_EQ(uiManager->displayedCash, 100.0f);  // no count-up for such balances
    // The balance changes without a restart and the label follows in the very next frame, as no
    // count-up is involved.
    main->cash = 3e30;
    Frame(0.01f);
    EXPECT_EQ(Label(), "$ 3.00N");
}

TEST_F(CashCounterTest, NothingHappensWhileTheCounterIsOff) {
    uiManager->cashAnimDurationSec = 0.3f;
    // A marker text that the counter would overwrite if it ran.
    uiManager->cashText->text = "$ 5";
    main->cash = 200.0;
    Frame(0.15f);
    EXPECT_EQ(Label(), "$ 5");
    EXPECT_EQ(uiManager->cashAnimTimer, 0.0f);
}

}  // namespace
}  // namespace game
