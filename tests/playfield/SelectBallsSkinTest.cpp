#include "playfield/SelectBallsSkin.h"

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "collection/Cards.h"
#include "core/Main.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/LogCapture.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "playfield/Ball.h"
#include "playfield/BallData.h"
#include "support/GameSceneFixture.h"
#include "ui/IntSelect.h"

namespace game {
namespace {

class SelectBallsSkinTest : public testsupport::GameSceneFixture {
protected:
    SelectBallsSkinTest() : main_(GetMain()), skins_(*main_.selectBallsSkin) {}
    ~SelectBallsSkinTest() override { IntSelect::ballUpgradeSelect = 0; }

    engine::Button* MakeButton(const std::string& name) {
        engine::GameObject& object = GetScene().CreateObject(name);
        object.AddComponent<engine::Image>();
        return &object.AddComponent<engine::Button>();
    }
    engine::Image* MakeImage(const std::string& name) {
        return &GetScene().CreateObject(name).AddComponent<engine::Image>();
    }
    // The sprites of the active balls of a kind, in slot order.
    std::vector<std::string> SpritesOfKind(int kind) const {
        std::vector<std::string> sprites;
        for (std::size_t slot = 0; slot < main_.ball.size(); ++slot) {
            if (main_.ballObject[slot]->ActiveSelf() && main_.ball[slot]->ballType == kind) {
                sprites.push_back(main_.ballSR[slot]->sprite);
            }
        }
        return sprites;
    }
    std::size_t BallsOfKind(int kind) const { return SpritesOfKind(kind).size(); }
    static bool Shown(const engine::Button* button) { return button->GetGameObject().ActiveSelf(); }
    static bool Shown(const engine::Image* image) { return image->GetGameObject().ActiveSelf(); }

    // Tabs for every kind, two skin buttons and check marks for Basic, one for Splash.
    void BuildWindow() {
        for (std::size_t kind = 0; kind < SelectBallsSkin::kKinds; ++kind) {
            skins_.SelectedBallAba_Button[kind] = MakeButton("Tab" + std::to_string(kind));
            skins_.SelectedBallAba_Image[kind] = MakeImage("TabHighlight" + std::to_string(kind));
        }
        for (int skin = 0; skin < 2; ++skin) {
            skins_.BasicBallSelectSkin_Button.push_back(MakeButton("BasicSkin" + std::to_string(skin)));
            skins_.BasicBallSelectSkin_Image.push_back(MakeImage("BasicMark" + std::to_string(skin)));
        }
        skins_.SplashBallSelectSkin_Button.push_back(MakeButton("SplashSkin0"));
        skins_.SplashBallSelectSkin_Image.push_back(MakeImage("SplashMark0"));
    }

    engine::LogCapture log_;
    Main& main_;
    SelectBallsSkin& skins_;
};

// A kind outside 0-11 logs and falls back on the Basic kind's chosen picture.
TEST_F(SelectBallsSkinTest, GetSkinFallsBackOnTheBasicBall) {
    RunFrames(1);
    skins_.BallsSelectedSkin[0] = 1;
    EXPECT_EQ(skins_.GetSkin(12), "ball/0/1");
    EXPECT_EQ(log_.Count(engine::LogLevel::Info, "Ball not localized! Return Basic Ball skin!"), 1);
    EXPECT_EQ(skins_.GetSkin(1), "ball/1/0");
    EXPECT_EQ(&skins_.GetBallSkinsUnlocked(-1), &skins_.BasicBallSkillsUnlocked);
    EXPECT_EQ(log_.Count(engine::LogLevel::Info, "Ball not available! Returning Basic Ball!"), 1);
}

// An extra skin counts only on a kind with more than one picture; a new game owns only skin 0.
TEST_F(SelectBallsSkinTest, OnlyAnUnlockedExtraPictureCountsAsAnUnlockedSkin) {
    RunFrames(1);  // the new game
    for (int kind = 0; kind < 12; ++kind) {
        EXPECT_TRUE(skins_.GetBallSkinsUnlocked(kind)[0]) << kind;
        EXPECT_FALSE(skins_.BallHasUnlockedSkin(kind)) << kind;
    }
    skins_.SplashBallSkillsUnlocked[1] = true;  // Splash has a single picture
    EXPECT_FALSE(skins_.BallHasUnlockedSkin(1));
    skins_.BasicBallSkillsUnlocked[1] = true;
    EXPECT_TRUE(skins_.BallHasUnlockedSkin(0));
}

// Tabs go to kinds ever unlocked with an unlocked extra skin; the first is selected and its buttons shown
// with the check mark on the chosen skin. Switching tabs hides the other kinds' buttons.
TEST_F(SelectBallsSkinTest, TheWindowOffersTabsOfQualifyingKindsOnly) {
    RunFrames(1);
    BuildWindow();
    skins_.SelectedBallAba = 5;
    skins_.UpdateSkinsWindow();  // Basic was unlocked once, but has no extra skin yet
    EXPECT_FALSE(Shown(skins_.SelectedBallAba_Button[0]));
    EXPECT_EQ(skins_.SelectedBallAba, 5);

    skins_.UnlockBallSkin(0, 1);
    main_.ballFirstTimeUnlockBool[0] = true;
    skins_.BallsSelectedSkin[0] = 1;
    skins_.UpdateSkinsWindow();
    EXPECT_EQ(skins_.SelectedBallAba, 0);
    EXPECT_TRUE(Shown(skins_.SelectedBallAba_Button[0]));
    EXPECT_TRUE(Shown(skins_.SelectedBallAba_Image[0]));
    EXPECT_FALSE(Shown(skins_.SelectedBallAba_Button[1]));
    EXPECT_TRUE(Shown(skins_.BasicBallSelectSkin_Button[0]));
    EXPECT_TRUE(Shown(skins_.BasicBallSelectSkin_Button[1]));
    EXPECT_FALSE(Shown(skins_.BasicBallSelectSkin_Image[0]));
    EXPECT_TRUE(Shown(skins_.BasicBallSelectSkin_Image[1]));

    skins_.SetSplashBallAba();
    EXPECT_FALSE(Shown(skins_.BasicBallSelectSkin_Button[0]));
    EXPECT_TRUE(Shown(skins_.SplashBallSelectSkin_Button[0]));
    EXPECT_TRUE(Shown(skins_.SelectedBallAba_Image[1]));
    EXPECT_FALSE(Shown(skins_.SelectedBallAba_Image[0]));
    EXPECT_EQ(skins_.SelectedBallAba, 0);
}

// Choosing a skin re-skins every active ball of that kind at once, and the card-17 icon of that kind.
TEST_F(SelectBallsSkinTest, ChoosingASkinReskinsTheBallsOnShow) {
    RunFrames(1);
    BuildWindow();
    main_.ballData->ballUnlocked[1] = true;
    main_.cash = 1.0e9;
    for (int kind : {0, 0, 1}) {
        IntSelect::ballUpgradeSelect = kind;
        main_.NewBall(false);
    }
    engine::Image* icon = MakeImage("SpecialisationIcon");
    main_.cards->topIconBallSpecializationImage = icon;
    main_.cards->ballSpecializationInt = 0;

    skins_.SetBasicBallSkin_1();
    EXPECT_EQ(SpritesOfKind(0), (std::vector<std::string>(BallsOfKind(0), "ball/0/1")));
    EXPECT_EQ(SpritesOfKind(1), (std::vector<std::string>{"ball/1/0"}));
    EXPECT_EQ(icon->sprite, "ball/0/1");
    EXPECT_TRUE(Shown(skins_.BasicBallSelectSkin_Image[1]));
    EXPECT_FALSE(Shown(skins_.BasicBallSelectSkin_Image[0]));

    const std::size_t basicBalls = BallsOfKind(0);
    IntSelect::ballUpgradeSelect = 0;
    main_.NewBall(false);  // a new ball wears the chosen skin
    EXPECT_EQ(SpritesOfKind(0), (std::vector<std::string>(basicBalls + 1, "ball/0/1")));
}

// A saved choice beyond a kind's pictures is replaced by the first skin, with a warning.
TEST_F(SelectBallsSkinTest, ASavedChoiceBeyondTheKindsSkinsFallsBackToTheFirst) {
    RunFrames(1);
    skins_.BallsSelectedSkin[0] = 1;
    skins_.BallsSelectedSkin[3] = 4;
    skins_.BallsSelectedSkin[7] = -2;
    skins_.CheckSelectedSkins();
    EXPECT_EQ(skins_.BallsSelectedSkin[0], 1);
    EXPECT_EQ(skins_.BallsSelectedSkin[3], 0);
    EXPECT_EQ(skins_.BallsSelectedSkin[7], 0);
    EXPECT_EQ(log_.CountContaining(engine::LogLevel::Warning, "the first skin is chosen"), 2);
}

}  // namespace
}  // namespace game
