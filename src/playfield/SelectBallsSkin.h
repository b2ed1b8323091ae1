// SelectBallsSkin: the ball pictures (skins) of the twelve ball kinds: which skins each kind has, which are
// unlocked and which one is chosen. It answers every request for a kind's picture (balls on the playfield,
// ball icons in panels) and runs the skins window: one tab per kind that has an unlocked extra skin, one
// button per skin with a check mark on the chosen one. In the game's names "Skills" stands for skins and
// "Aba" for tab. One scene object, reached through Main's selectBallsSkin. No clock.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "core/BallTypes.h"
#include "engine/Component.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace game {

class Cards;
class Sounds;

class SelectBallsSkin : public engine::ComponentOf<SelectBallsSkin> {
public:
    static constexpr std::size_t kKinds = kBallKindCount;
    static constexpr std::size_t kSkinFlags = 50;
    static constexpr std::size_t kSelectedSkinSlots = 16;

    using SkinFlags = std::array<bool, kSkinFlags>;
    using SkinPictures = std::vector<std::string>;  // sprite ids by skin index
    using SkinButtons = std::vector<engine::Button*>;
    using SkinImages = std::vector<engine::Image*>;

    // The kind whose tab the window selected when it was last built.
    int SelectedBallAba = 0;
    // The chosen skin of each kind (entries 0-11 used; 0 = the default skin); saved.
    std::array<int, kSelectedSkinSlots> BallsSelectedSkin{};

    // Scene references: the click sound; the cards panel's specialisation icon and kind.
    Sounds* sounds = nullptr;
    Cards* cards = nullptr;

    // Per kind, one flag per skin index: the skin is unlocked (entry 0, the default skin, at every new game
    // and load); saved.
    SkinFlags BasicBallSkillsUnlocked{};
    SkinFlags SplashBallSkillsUnlocked{};
    SkinFlags SniperBallSkillsUnlocked{};
    SkinFlags PoisonBallSkillsUnlocked{};
    SkinFlags DemoBallSkillsUnlocked{};
    SkinFlags ScatterBallSkillsUnlocked{};
    SkinFlags CashBallSkillsUnlocked{};
    SkinFlags PierceBallSkillsUnlocked{};
    SkinFlags SwordBallSkillsUnlocked{};
    SkinFlags FireBallSkillsUnlocked{};
    SkinFlags LightningBallSkillsUnlocked{};
    SkinFlags ProportionalBallSkillsUnlocked{};

    // Per kind, its skin pictures by skin index (scene).
    SkinPictures BasicBallSkins;
    SkinPictures SplashBallSkins;
    SkinPictures SniperBallSkins;
    SkinPictures PoisonBallSkins;
    SkinPictures DemoBallSkins;
    SkinPictures ScatterBallSkins;
    SkinPictures CashBallSkins;
    SkinPictures PierceBallSkins;
    SkinPictures SwordBallSkins;
    SkinPictures FireBallSkins;
    SkinPictures LightningBallSkins;
    SkinPictures ProportionalBallSkins;

    // The window: each kind's tab button and tab highlight, and per kind one button and one check mark per
    // skin (scene).
    std::array<engine::Button*, kKinds> SelectedBallAba_Button{};
    std::array<engine::Image*, kKinds> SelectedBallAba_Image{};
    SkinButtons BasicBallSelectSkin_Button;
    SkinButtons SplashBallSelectSkin_Button;
    SkinButtons SniperBallSelectSkin_Button;
    SkinButtons PoisonBallSelectSkin_Button;
    SkinButtons DemoBallSelectSkin_Button;
    SkinButtons ScatterBallSelectSkin_Button;
    SkinButtons CashBallSelectSkin_Button;
    SkinButtons PierceBallSelectSkin_Button;
    SkinButtons SwordBallSelectSkin_Button;
    SkinButtons FireBallSelectSkin_Button;
    SkinButtons LightningBallSelectSkin_Button;
    SkinButtons ProportionalBallSelectSkin_Button;
    SkinImages BasicBallSelectSkin_Image;
    SkinImages SplashBallSelectSkin_Image;
    SkinImages SniperBallSelectSkin_Image;
    SkinImages PoisonBallSelectSkin_Image;
    SkinImages DemoBallSelectSkin_Image;
    SkinImages ScatterBallSelectSkin_Image;
    SkinImages CashBallSelectSkin_Image;
    SkinImages PierceBallSelectSkin_Image;
    SkinImages SwordBallSelectSkin_Image;
    SkinImages FireBallSelectSkin_Image;
    SkinImages LightningBallSelectSkin_Image;
    SkinImages ProportionalBallSelectSkin_Image;

    // The chosen picture of a kind; a value outside 0-11 logs and gives the Basic kind's chosen picture.
    std::string GetSkin(int BallIndex) const;
    // The kind's pictures, unlock flags, skin buttons and check marks; a value outside 0-11 logs and gives
    // the Basic kind's.
    SkinPictures& GetBallSkins(int BallIndex);
    SkinFlags& GetBallSkinsUnlocked(int BallIndex);
    SkinButtons& GetBallSelectSkin_Button(int BallIndex);
    SkinImages& GetBallSelectSkin_Image(int BallIndex);
    // The kind has at least two pictures and an unlocked skin other than the default.
    bool BallHasUnlockedSkin(int BallIndex);

    // Builds the window: tabs of the kinds ever unlocked that have an unlocked extra skin, the first of
    // them selected with its skin buttons and check marks.
    void UpdateSkinsWindow();
    // Switches the window to a kind's tab.
    void SetBallAba(int BallIndex);
    // Chooses a kind's skin and re-skins everything on show.
    void SetBallSkin(int BallIndex, int SkinIndex);
    // The specialisation icon and every active ball of kinds 0-11 take their kind's chosen picture.
    void UpdateSkins();
    // Each check mark of the kind is shown exactly for its chosen skin.
    void UpdateSkinCheckMark(int BallIndex);
    // Unlocks a kind's skin (no game event grants one yet) and rebuilds the window.
    void UnlockBallSkin(int BallType, int SkinIndex);
    // Puts every chosen skin at or beyond its kind's pictures back to the first skin, with a warning; the
    // load calls it after taking the saved choices.
    void CheckSelectedSkins();

    // Button handlers: each plays the click last.
    void SetBasicBallAba();
    void SetSplashBallAba();
    void SetSniperBallAba();
    void SetPoisonBallAba();
    void SetDemoBallAba();
    void SetScatterBallAba();
    void SetCashBallAba();
    void SetPierceBallAba();
    void SetSwordBallAba();
    void SetFireBallAba();
    void SetLightningBallAba();
    void SetProportionalBallAba();
    void SetBasicBallSkin_0();
    void SetBasicBallSkin_1();
    void SetSplashBallSkin_0();
    void SetSniperBallSkin_0();
    void SetPoisonBallSkin_0();
    void SetDemoBallSkin_0();
    void SetScatterBallSkin_0();
    void SetCashBallSkin_0();
    void SetPierceBallSkin_0();
    void SetSwordBallSkin_0();
    void SetFireBallSkin_0();
    void SetLightningBallSkin_0();
    void SetProportionalBallSkin_0();

private:
    static bool IsKind(int BallIndex) { return BallIndex >= 0 && BallIndex < static_cast<int>(kKinds); }
    // Shows a kind's skin buttons and sets its check marks.
    void ShowSkinButtons(int BallIndex);
    void SetBallAbaAndClick(int BallIndex);
    void SetBallSkinAndClick(int BallIndex, int SkinIndex);
};

}  // namespace game
