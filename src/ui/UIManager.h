// UIManager: the interface manager. Every subsystem calls it to refresh what the player sees after a
// change (the cash, gem and level labels, the hit-point labels over the bricks, the ball upgrade panel),
// it shows the loading screen until the first load is done, turns a tap on the playfield into the tap
// circle, and opens and closes the shell's panels and confirmation dialogs. One scene instance, reached
// through the `uiManager` field of Main and of the other managers, or Instance().
//
// The cash label counts up over `cashAnimDurationSec` seconds (the per-frame counter on `cashCounter`
// does the counting); the tap circle stays on for 0.15 s of game time; the tip panel waits 2 s and shows
// for 9 s of game time. The shield-brick window and the data-protection notice freeze game time (time
// scale 0) while they are open.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Vector2.h"

namespace engine {
class CircleCollider2D;
class GameObject;
class ParticleSystem;
class Text;
}  // namespace engine

namespace game {

class AnimText;
class BallData;
class Main;
class Perks;
class Prestige;
class Sounds;
class Window;

class UIManager : public engine::ComponentOf<UIManager> {
public:
    static constexpr std::size_t kKinds = 12;
    static constexpr std::string_view kTapAreaRoutine = "TapAreaFunction";
    static constexpr std::string_view kTipPanelRoutine = "TipPanelFunction";
    static constexpr float kTapCircleSeconds = 0.15f;
    static constexpr float kTipPanelDelaySeconds = 2.0f;
    static constexpr float kTipPanelShowSeconds = 9.0f;

    // The scene's manager, recorded at creation.
    static UIManager* Instance();

    // Creation: records Instance and shows the loading screen.
    void Awake() override;

    // Scene references.
    Main* main = nullptr;
    BallData* ballData = nullptr;
    Sounds* sounds = nullptr;
    Perks* perks = nullptr;
    Prestige* prestige = nullptr;

    // Heads-up display.
    engine::Text* cashText = nullptr;
    engine::Text* gemText = nullptr;
    engine::Text* levelText = nullptr;
    engine::GameObject* cashCounter = nullptr;  // carries the per-frame cash counter
    float cashAnimTimer = 0.0f;                 // seconds since the count-up last restarted
    float cashAnimDurationSec = 0.3f;
    float savedDisplayedCash = 0.0f;  // start value of the count-up
    float displayedCash = 0.0f;       // the value shown
    bool sciNotationBool = false;     // numbers in scientific notation; saved
    engine::GameObject* loadingScreen = nullptr;
    engine::GameObject* topIconAd = nullptr;
    engine::GameObject* topIconPrestigePackAd = nullptr;
    engine::GameObject* starterPackAdTopIconObject = nullptr;
    engine::GameObject* CashWindfall = nullptr;
    std::vector<std::string> mainButtonSpriteArray;  // sprite ids of the main boost button's two faces

    // Hit-point labels over the bricks, indexed like Main's brick arrays.
    std::vector<engine::GameObject*> brickTextObject;
    std::vector<engine::Text*> brickText;

    // Banners.
    AnimText* stageCompleteTextObject = nullptr;
    engine::GameObject* stageSkippedTextObject = nullptr;
    engine::Text* stageSkippedTopText = nullptr;
    engine::Text* stageSkippedBottomText = nullptr;

    // Tap circle of the playfield.
    engine::Vector2 tapVector;
    engine::GameObject* tapCircleObject = nullptr;
    engine::CircleCollider2D* tapCircleCollider = nullptr;
    std::vector<engine::ParticleSystem*> tapParticles;
    int tapParticleIndex = 0;

    // Panels and dialogs.
    Window* storePanel = nullptr;
    Window* starterPackAdPanel = nullptr;
    Window* prestigePackAdPanel = nullptr;
    Window* idlePanel = nullptr;
    Window* tipPanel = nullptr;
    engine::Text* tipPanelText = nullptr;
    Window* rateGamePanel = nullptr;
    Window* ballUpgradePanel = nullptr;
    Window* ballDetailPanel = nullptr;
    Window* chooseBallPanel = nullptr;
    Window* shieldBrickPanel = nullptr;
    Window* googlePlayDisconnectConfirmationPanel = nullptr;
    Window* cloudSaveLoadConfirmationPanel = nullptr;
    engine::GameObject* GDPRPanel = nullptr;
    std::function<void()> callbackAction;  // the pending cloud-save action, or empty

    // Ball panels.
    std::array<engine::GameObject*, kKinds> ballPrestigeButtonObject{};
    std::array<engine::GameObject*, kKinds> LeadershipBestSpeedMark_Image{};
    bool ballDetailPanelOpenFirstTimeBool = false;  // saved
    double prestigePanelPopUpValueBefore = 0.0;     // written by the ball prestige before it raises the level
    float prestigePanelPopUpTimeBefore = 0.0f;

    // Offers (saved; local time).
    bool starterPackSaleAvailabeBool = false;
    engine::DateTime starterPackLastAdvertisedDate;
    engine::DateTime epicPackLastAdvertisedDate;
    bool starterpackDiscountedBool = false;
    engine::DateTime starterpackDiscountStartedDate;
    engine::DateTime starterpackDiscountEndedDate;

    // Mega cash ball: its rewarded video is pending (set just before the ask, cleared by the rewarded event).
    bool megaCashBallAdBool = false;

    // Refreshing after a change.
    void Initialization();
    // Repairs a negative cash balance (logging "Cash went negative") and restarts the cash count-up.
    void CashUpdate();
    void GemUpdate();
    void LevelTextUpdate();
    void UpdateAllBrickText();
    void CloseAll();
    void LoadingScreenOpen();
    void LoadingScreenClose();

    // Confirmation dialogs.
    void ConfirmCloudSaveOpen(std::function<void()> callback);
    void CloudSaveConfirmYes();
    void CloudSaveConfirmNo();
    void GooglePlayDisconnectConfirmationOpen();
    void CancelGooglePlayDisconnection();
    void GDPRPanelOpen();
    void GDPRPanelClose();
    void ShieldBrickPanelOpen();
    void ShieldBrickPanelClose();

    // Help and pop-up panels.
    void TipPanelStart();
    void TipPanelClose();
    void IdlePanelOpen();
    void RateGamePanelOpen();
    void StarterPackAdPanelClose();
    // Pack grants: refreshes the store panel (owned packs shown as owned). Follows with the store panel.
    void StorePanelUpdate();
    void MegaCashBallPanelOpen();
    void MegaCashBallPanelClose();
    void WarningSkillsEffectsOpen();

    // Ball panels.
    void BallUpgradePanelUpdate();
    void BallUpgradePanelOpen();
    void BallUpgradePanelClose();
    void BallDetailPanelOpen();
    void ShowLeadershipBestSpeedMark();
    // The speed-level factor g of the ball-prestige price (single precision) and the ball prestiges a speed
    // level makes available (from level 160 the current value stays).
    static float BallPrestigeCostFactor(int speedLevel);
    static int BallPrestigeAvailable(int speedLevel, int current);

    // The playfield's tap input.
    void TapArea();

    // Visual and game options.
    void ToggleUiAnimations();
    void ToggleParticleEffects();
    void ToggleTrailEffects();
    void ToggleSplashVisuals();
    void ToggleBrickHitAnimation();
    void ToggleSkillsEffects();
    void ToggleLightningChainEffects();
    void ToggleEnrageNumberEffect();
    void IncreaseScatterLimit();
    void DecreaseScatterLimit();
    void ChangeScatterLimit(int Value);

private:
    void PlayClick();
    engine::Routine TapAreaFunction();
    engine::Routine TipPanelFunction();

    inline static engine::Ref<UIManager> instance_;
};

}  // namespace game
