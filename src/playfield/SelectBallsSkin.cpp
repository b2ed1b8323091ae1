/*
 * Keeps the chosen skin of each ball kind and carries a choice through to the sprites and the
 * skins window. Four tables of member pointers turn a kind index into that kind's flags, pictures,
 * buttons or check marks, so the rest of the code works on a plain number. A skin button stores
 * its choice, re-skins the specialisation icon and the active balls, then moves the check mark and
 * plays the click. A tab button only switches which skin buttons are on show. Pictures are read
 * through GetSkin, which copes with a choice that has no picture.
 */
#include "playfield/SelectBallsSkin.h"

#include <string>

#include "collection/Cards.h"
#include "core/Main.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/SpriteRenderer.h"
#include "playfield/Ball.h"
#include "ui/Sounds.h"

namespace game {

namespace {

// The per-kind families by kind index.
constexpr SelectBallsSkin::SkinFlags SelectBallsSkin::*kFlagsOfKind[] = {
    &SelectBallsSkin::BasicBallSkillsUnlocked,     &SelectBallsSkin::SplashBallSkillsUnlocked,
    &SelectBallsSkin::SniperBallSkillsUnlocked,    &SelectBallsSkin::PoisonBallSkillsUnlocked,
    &SelectBallsSkin::DemoBallSkillsUnlocked,      &SelectBallsSkin::ScatterBallSkillsUnlocked,
    &SelectBallsSkin::CashBallSkillsUnlocked,      &SelectBallsSkin::PierceBallSkillsUnlocked,
    &SelectBallsSkin::SwordBallSkillsUnlocked,     &SelectBallsSkin::FireBallSkillsUnlocked,
    &SelectBallsSkin::LightningBallSkillsUnlocked, &SelectBallsSkin::ProportionalBallSkillsUnlocked,
};
// The four tables share one order, the kind index, and IsKind is the only bounds check before they
// are read. A new kind needs an entry at the same position in each of them, since a shorter table
// would be read past its end.
constexpr SelectBallsSkin::SkinPictures SelectBallsSkin::*kPicturesOfKind[] = {
    &SelectBallsSkin::BasicBallSkins,     &SelectBallsSkin::SplashBallSkins,
    &SelectBallsSkin::SniperBallSkins,    &SelectBallsSkin::PoisonBallSkins,
    &SelectBallsSkin::DemoBallSkins,      &SelectBallsSkin::ScatterBallSkins,
    &SelectBallsSkin::CashBallSkins,      &SelectBallsSkin::PierceBallSkins,
    &SelectBallsSkin::SwordBallSkins,     &SelectBallsSkin::FireBallSkins,
    &SelectBallsSkin::LightningBallSkins, &SelectBallsSkin::ProportionalBallSkins,
};
constexpr SelectBallsSkin::SkinButtons SelectBallsSkin::*kButtonsOfKind[] = {
    &SelectBallsSkin::BasicBallSelectSkin_Button,     &SelectBallsSkin::SplashBallSelectSkin_Button,
    &SelectBallsSkin::SniperBallSelectSkin_Button,    &SelectBallsSkin::PoisonBallSelectSkin_Button,
    &SelectBallsSkin::DemoBallSelectSkin_Button,      &SelectBallsSkin::ScatterBallSelectSkin_Button,
    &SelectBallsSkin::CashBallSelectSkin_Button,      &SelectBallsSkin::PierceBallSelectSkin_Button,
    &SelectBallsSkin::SwordBallSelectSkin_Button,     &SelectBallsSkin::FireBallSelectSkin_Button,
    &SelectBallsSkin::LightningBallSelectSkin_Button, &SelectBallsSkin::ProportionalBallSelectSkin_Button,
};
constexpr SelectBallsSkin::SkinImages SelectBallsSkin::*kImagesOfKind[] = {
    &SelectBallsSkin::BasicBallSelectSkin_Image,     &SelectBallsSkin::SplashBallSelectSkin_Image,
    &SelectBallsSkin::SniperBallSelectSkin_Image,    &SelectBallsSkin::PoisonBallSelectSkin_Image,
    &SelectBallsSkin::DemoBallSelectSkin_Image,      &SelectBallsSkin::ScatterBallSelectSkin_Image,
    &SelectBallsSkin::CashBallSelectSkin_Image,      &SelectBallsSkin::PierceBallSelectSkin_Image,
    &SelectBallsSkin::SwordBallSelectSkin_Image,     &SelectBallsSkin::FireBallSelectSkin_Image,
    &SelectBallsSkin::LightningBallSelectSkin_Image, &SelectBallsSkin::ProportionalBallSelectSkin_Image,
};

// A reference the scene left null is skipped, so the callers can loop over buttons and images
// without checking them.
void Show(engine::Button* button, bool shown) {
    if (button != nullptr) {
        button->GetGameObject().SetActive(shown);
    }
}

void Show(engine::Image* image, bool shown) {
    if (image != nullptr) {
        image->GetGameObject().SetActive(shown);
    }
}

}  // namespace

std::string SelectBallsSkin::GetSkin(int BallIndex) const {
    if (!IsKind(BallIndex)) {
        engine::Log::Info("Ball not localized! Return Basic Ball skin!");
        BallIndex = 0;
    }
    const SkinPictures& pictures = this->*kPicturesOfKind[BallIndex];
    const int chosen = BallsSelectedSkin[static_cast<std::size_t>(BallIndex)];
    // Must come before the fallback to picture 0 below, which an empty list does not have; such a
    // kind gets an empty sprite id.
    if (pictures.empty()) {
        return {};
    }
    // CheckSelectedSkins repairs a bad saved choice; until then the default picture stands in.
    const bool valid = chosen >= 0 && static_cast<std::size_t>(chosen) < pictures.size();
    return pictures[valid ? static_cast<std::size_t>(chosen) : 0];
}

SelectBallsSkin::SkinPictures& SelectBallsSkin::GetBallSkins(int BallIndex) {
    if (!IsKind(BallIndex)) {
        engine::Log::Info("Ball not available! Returning Basic Ball!");
        BallIndex = 0;
    }
    return this->*kPicturesOfKind[BallIndex];
}

// The result is the live member, not a copy: UnlockBallSkin writes through it. An index outside
// the kinds therefore exposes the Basic flags to change, and a caller that writes has to check the
// kind first.
SelectBallsSkin::SkinFlags& SelectBallsSkin::GetBallSkinsUnlocked(int BallIndex) {
    if (!IsKind(BallIndex)) {
        engine::Log::Info("Ball not available! Returning Basic Ball!");
        BallIndex = 0;
    }
    return this->*kFlagsOfKind[BallIndex];
}

SelectBallsSkin::SkinButtons& SelectBallsSkin::GetBallSelectSkin_Button(int BallIndex) {
    if (!IsKind(BallIndex)) {
        engine::Log::Info("Ball not available! Returning Basic Ball!");
        BallIndex = 0;
    }
    return this->*kButtonsOfKind[BallIndex];
}

SelectBallsSkin::SkinImages& SelectBallsSkin::GetBallSelectSkin_Image(int BallIndex) {
    if (!IsKind(BallIndex)) {
        engine::Log::Info("Ball not available! Returning Basic Ball!");
        BallIndex = 0;
    }
    return this->*kImagesOfKind[BallIndex];
}

// Starts at skin 1 because the default skin alone does not earn a kind a tab. Both sizes limit the
// search, as there are 50 flags but usually fewer pictures: with one picture, a set flag 1 still
// gives false.
bool SelectBallsSkin::BallHasUnlockedSkin(int BallIndex) {
    const SkinPictures& pictures = GetBallSkins(BallIndex);
    const SkinFlags& flags = GetBallSkinsUnlocked(BallIndex);
    for (std::size_t skin = 1; skin < pictures.size() && skin < flags.size(); ++skin) {
        if (flags[skin]) {
            return true;
        }
    }
    return false;
}

// If kinds 2 and 5 qualify, both tabs show, but only kind 2 gets the highlight and becomes
// SelectedBallAba. If no kind qualifies, SelectedBallAba keeps its old value and no skin buttons
// are shown. Needs Main for the record of kinds ever unlocked, and does nothing without it.
void SelectBallsSkin::UpdateSkinsWindow() {
    const Main* main = Main::Instance();
    if (main == nullptr) {
        return;
    }
    bool anyQualified = false;
    for (int kind = 0; kind < static_cast<int>(kKinds); ++kind) {
        const auto k = static_cast<std::size_t>(kind);
        const bool qualifies = main->ballFirstTimeUnlockBool[k] && BallHasUnlockedSkin(kind);
        Show(SelectedBallAba_Button[k], qualifies);
        if (!qualifies) {
            continue;
        }
        // anyQualified is still false only for the first qualifying kind, so it has to be set
        // after the highlight below.
        if (!anyQualified) {
            SelectedBallAba = kind;
        }
        Show(SelectedBallAba_Image[k], !anyQualified);
        anyQualified = true;
    }
    if (anyQualified) {
        ShowSkinButtons(SelectedBallAba);
    }
}

// Leaves SelectedBallAba alone, which only UpdateSkinsWindow sets. An index that matches no kind,
// such as -1, hides every highlight and every skin button.
void SelectBallsSkin::SetBallAba(int BallIndex) {
    for (int kind = 0; kind < static_cast<int>(kKinds); ++kind) {
        Show(SelectedBallAba_Image[static_cast<std::size_t>(kind)], kind == BallIndex);
        if (kind != BallIndex) {
            for (engine::Button* button : GetBallSelectSkin_Button(kind)) {
                Show(button, false);
            }
        }
    }
    // Without this check the button getter would fall back to kind 0 and show the Basic buttons
    // under no highlighted tab.
    if (IsKind(BallIndex)) {
        ShowSkinButtons(BallIndex);
    }
}

void SelectBallsSkin::ShowSkinButtons(int BallIndex) {
    for (engine::Button* button : GetBallSelectSkin_Button(BallIndex)) {
        Show(button, true);
    }
    UpdateSkinCheckMark(BallIndex);
}

// An unknown kind is dropped instead of falling back, which would overwrite the Basic choice. The
// skin index is stored as given: with two pictures, a choice of 5 is kept here while GetSkin
// answers with picture 0.
void SelectBallsSkin::SetBallSkin(int BallIndex, int SkinIndex) {
    if (!IsKind(BallIndex)) {
        return;
    }
    BallsSelectedSkin[static_cast<std::size_t>(BallIndex)] = SkinIndex;
    UpdateSkins();
}

void SelectBallsSkin::UpdateSkins() {
    // Done before Main is looked up, because the icon does not depend on it.
    if (cards != nullptr && cards->topIconBallSpecializationImage != nullptr) {
        cards->topIconBallSpecializationImage->sprite = GetSkin(cards->ballSpecializationInt);
    }
    Main* main = Main::Instance();
    if (main == nullptr) {
        return;
    }
    for (std::size_t slot = 0; slot < main->ballObject.size() && slot < main->ballSR.size(); ++slot) {
        engine::GameObject* object = main->ballObject[slot];
        // Balls that are switched off are passed over, so a new choice does not reach their
        // sprites here.
        if (object == nullptr || !object->ActiveInHierarchy() || main->ballSR[slot] == nullptr) {
            continue;
        }
        const Ball* ball = object->GetComponent<Ball>();
        // Kinds above 11 keep the sprite they have; GetSkin would otherwise give them the Basic
        // picture.
        if (ball == nullptr || ball->ballType > static_cast<int>(kKinds) - 1) {
            continue;
        }
        engine::Log::Info("Comprimento da array é: " + std::to_string(main->ballObject.size()));
        engine::Log::Info("Comprimento da array é: " + std::to_string(main->ballSR.size()));
        main->ballSR[slot]->sprite = GetSkin(ball->ballType);
    }
}

// A choice of 1 among three marks shows mark 1 and hides marks 0 and 2. A choice beyond the marks
// hides all of them. An unknown kind acts on the Basic marks and shows mark 0, whatever the Basic
// choice is.
void SelectBallsSkin::UpdateSkinCheckMark(int BallIndex) {
    const int chosen = IsKind(BallIndex) ? BallsSelectedSkin[static_cast<std::size_t>(BallIndex)] : 0;
    SkinImages& marks = GetBallSelectSkin_Image(BallIndex);
    for (std::size_t skin = 0; skin < marks.size(); ++skin) {
        Show(marks[skin], static_cast<int>(skin) == chosen);
    }
}

// The kind is checked here first, since the flag getter would otherwise unlock a Basic skin in its
// place. The skin index is held to the 50 flags, not to the pictures. The window is rebuilt even
// when nothing was unlocked, which moves the selection back to the first qualifying tab.
void SelectBallsSkin::UnlockBallSkin(int BallType, int SkinIndex) {
    if (!IsKind(BallType)) {
        engine::Log::Info("Ball not localized! Skin not unlocked!");
    } else if (SkinIndex >= 0 && static_cast<std::size_t>(SkinIndex) < kSkinFlags) {
        GetBallSkinsUnlocked(BallType)[static_cast<std::size_t>(SkinIndex)] = true;
    }
    UpdateSkinsWindow();
}

void SelectBallsSkin::CheckSelectedSkins() {
    for (int kind = 0; kind < static_cast<int>(kKinds); ++kind) {
        // A reference, so the repair below changes the stored choice itself.
        int& chosen = BallsSelectedSkin[static_cast<std::size_t>(kind)];
        const std::size_t pictures = GetBallSkins(kind).size();
        // With two pictures a choice of 4 fails this test and becomes 0. A kind without pictures
        // fails it for any choice, so it warns on each call.
        if (chosen < 0 || static_cast<std::size_t>(chosen) >= pictures) {
            engine::Log::Warning("Saved skin " + std::to_string(chosen) + " of ball kind " +
                                 std::to_string(kind) + " does not exist; the first skin is chosen");
            chosen = 0;
        }
    }
}

void SelectBallsSkin::SetBallAbaAndClick(int BallIndex) {
    SetBallAba(BallIndex);
    if (sounds != nullptr) {
        sounds->Sound0();
    }
}

void SelectBallsSkin::SetBallSkinAndClick(int BallIndex, int SkinIndex) {
    SetBallSkin(BallIndex, SkinIndex);
    // SetBallSkin changes sprites only, so the check marks have to be moved separately, after the
    // new choice is stored.
    UpdateSkinCheckMark(BallIndex);
    if (sounds != nullptr) {
        sounds->Sound0();
    }
}

// The handlers take no arguments; each fixes the kind index of its button, which must match the
// order of the tables above.
void SelectBallsSkin::SetBasicBallAba() {
    SetBallAbaAndClick(0);
}

void SelectBallsSkin::SetSplashBallAba() {
    SetBallAbaAndClick(1);
}

void SelectBallsSkin::SetSniperBallAba() {
    SetBallAbaAndClick(2);
}

void SelectBallsSkin::SetPoisonBallAba() {
    SetBallAbaAndClick(3);
}

void SelectBallsSkin::SetDemoBallAba() {
    SetBallAbaAndClick(4);
}

void SelectBallsSkin::SetScatterBallAba() {
    SetBallAbaAndClick(5);
}

void SelectBallsSkin::SetCashBallAba() {
    SetBallAbaAndClick(6);
}

void SelectBallsSkin::SetPierceBallAba() {
    SetBallAbaAndClick(7);
}

void SelectBallsSkin::SetSwordBallAba() {
    SetBallAbaAndClick(8);
}

void SelectBallsSkin::SetFireBallAba() {
    SetBallAbaAndClick(9);
}

void SelectBallsSkin::SetLightningBallAba() {
    SetBallAbaAndClick(10);
}

void SelectBallsSkin::SetProportionalBallAba() {
    SetBallAbaAndClick(11);
}

// In the skin handlers the first number is the kind and the second the skin index within that
// kind's pictures.
void SelectBallsSkin::SetBasicBallSkin_0() {
    SetBallSkinAndClick(0, 0);
}

// Basic is the only kind with a handler for skin 1. Another extra skin needs its own handler like
// this one, besides its picture, button and check mark.
void SelectBallsSkin::SetBasicBallSkin_1() {
    SetBallSkinAndClick(0, 1);
}

void SelectBallsSkin::SetSplashBallSkin_0() {
    SetBallSkinAndClick(1, 0);
}

void SelectBallsSkin::SetSniperBallSkin_0() {
    SetBallSkinAndClick(2, 0);
}

void SelectBallsSkin::SetPoisonBallSkin_0() {
    SetBallSkinAndClick(3, 0);
}

void SelectBallsSkin::SetDemoBallSkin_0() {
    SetBallSkinAndClick(4, 0);
}

void SelectBallsSkin::SetScatterBallSkin_0() {
    SetBallSkinAndClick(5, 0);
}

void SelectBallsSkin::SetCashBallSkin_0() {
    SetBallSkinAndClick(6, 0);
}

void SelectBallsSkin::SetPierceBallSkin_0() {
    SetBallSkinAndClick(7, 0);
}

void SelectBallsSkin::SetSwordBallSkin_0() {
    SetBallSkinAndClick(8, 0);
}

void SelectBallsSkin::SetFireBallSkin_0() {
    SetBallSkinAndClick(9, 0);
}

void SelectBallsSkin::SetLightningBallSkin_0() {
    SetBallSkinAndClick(10, 0);
}

void SelectBallsSkin::SetProportionalBallSkin_0() {
    SetBallSkinAndClick(11, 0);
}

}  // namespace game
