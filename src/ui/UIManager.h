// UIManager: the interface manager. Every subsystem calls it to refresh what the player sees after a
// change (the cash, gem and level labels, the hit-point labels over the bricks, the ball upgrade panel),
// it shows the loading screen until the first load is done, turns a tap on the playfield into the tap
// circle, and opens and closes the shell's panels and confirmation dialogs. One scene instance, reached
// through the `uiManager` field of Main and of the other managers, or Instance(). CloseAll's tables are in
// UIManagerClosing.cpp.
//
// The cash label counts up over `cashAnimDurationSec` seconds (the per-frame counter on `cashCounter`
// does the counting); the tap circle stays on for 0.15 s of game time; the tip panel waits 2 s and shows
// for 9 s of game time; the ball-prestige pop-up shows for 8 s of game time. The shield-brick window and
// the data-protection notice freeze game time (time scale 0) while they are open.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/BallTypes.h"
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Vector2.h"

namespace engine {
class Button;
class Camera;
class CircleCollider2D;
class GameObject;
class Image;
class ParticleSystem;
class RectTransform;
class Text;
class Transform;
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
    static constexpr std::size_t kKinds = kBallKindCount;
    static constexpr std::string_view kTapAreaRoutine = "TapAreaFunction";
    static constexpr std::string_view kTipPanelRoutine = "TipPanelFunction";
    static constexpr float kTapCircleSeconds = 0.15f;
    static constexpr float kTipPanelDelaySeconds = 2.0f;
    static constexpr float kTipPanelShowSeconds = 9.0f;
    static constexpr std::string_view kStorePageSetting = "StorePageUrl";
    static constexpr std::string_view kBallUpgradePanelRoutine = "BallUpgradePanelRefresh";
    static constexpr std::string_view kBallDetailPanelRoutine = "BallDetailPanelRefresh";
    static constexpr std::string_view kChooseBallPanelRoutine = "ChooseBallPanelRefresh";
    static constexpr float kBallUpgradePanelRefreshSeconds = 0.5f;
    static constexpr float kBallDetailPanelRefreshSeconds = 0.5f;
    static constexpr float kChooseBallPanelRefreshSeconds = 1.0f;
    static constexpr std::string_view kBallPrestigePopUpRoutine = "BallPrestigePopUp";
    static constexpr float kBallPrestigePopUpSeconds = 8.0f;
    // The ball-prestige pop-up's place: one further right than kBallPrestigePopUpMaxX is put back at x
    // kBallPrestigePopUpRestX when it shows without animation.
    static constexpr float kBallPrestigePopUpMaxX = 80.0f;
    static constexpr float kBallPrestigePopUpRestX = 6.0f;
    static constexpr std::size_t kBallDetailLabels = 5;
    static constexpr std::size_t kBallOffers = 2;
    // Bottom tabs: 0 balls, 1 cards, 2 boosts, 3 prestige, 4 store.
    static constexpr std::size_t kBottomTabs = 5;

    // The scene's manager, recorded at creation.
    static UIManager* Instance();

    // Creation: records Instance, shows the loading screen and follows the opening of the upgrade panel.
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
    engine::GameObject* gemTextObject = nullptr;
    engine::GameObject* cashCounter = nullptr;  // carries the per-frame cash counter
    float cashAnimTimer = 0.0f;                 // seconds since the count-up last restarted
    float cashAnimDurationSec = 0.3f;
    float savedDisplayedCash = 0.0f;  // start value of the count-up
    float displayedCash = 0.0f;       // the value shown
    bool sciNotationBool = false;     // numbers in scientific notation; saved
    engine::GameObject* loadingScreen = nullptr;
    engine::GameObject* topIconAd = nullptr;
    engine::GameObject* topIconPrestigePackAd = nullptr;
    engine::GameObject* topIconDailyGift = nullptr;
    engine::GameObject* starterPackAdTopIconObject = nullptr;
    engine::GameObject* CashWindfall = nullptr;
    std::vector<std::string> mainButtonSpriteArray;  // sprite ids of the main boost button's two faces

    // Hit-point labels over the bricks, indexed like Main's brick arrays. A shown label follows its brick
    // on screen every frame.
    std::vector<engine::GameObject*> brickTextObject;
    std::vector<engine::Text*> brickText;

    // Bottom tab bar: each tab's button image and its inner (icon) image, tinted active for the open tab.
    std::array<engine::Image*, kBottomTabs> bottomButtonImage{};
    std::array<engine::Image*, kBottomTabs> bottomButtonInnerImage{};
    engine::Color bottomButtonActiveColor = engine::Color::White();
    engine::Color bottomButtonInactiveColor = engine::Color::White();
    // The tab windows that the interface manager does not own itself: the card window (tab 1) and the
    // boost window (tab 2). The prestige window (tab 3) is Prestige's.
    Window* cardPanel = nullptr;
    Window* boostPanel = nullptr;
    // The card window's mastery information window, and the pop-up that tells the card shop's buyer the
    // gems are not enough.
    Window* MasteryMoreInfo = nullptr;
    Window* notEnoughGemsPanel = nullptr;

    // Layout for screens with a safe area: the perk bar and the bottom bar move to their second places.
    bool safeAreaBool = false;
    engine::GameObject* PerkBarGroupObject = nullptr;
    engine::GameObject* bottomBarObject = nullptr;
    engine::Transform* perkBarLocation2 = nullptr;
    engine::Transform* bottomBarLocation2 = nullptr;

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
    // The scene's binding of the playfield's pointer-down event to TapArea.
    engine::Connection tapAreaBinding;

    // Panels and dialogs.
    Window* storePanel = nullptr;
    Window* starterPackAdPanel = nullptr;
    Window* epicPackAdPanel = nullptr;
    Window* prestigePackAdPanel = nullptr;
    Window* idlePanel = nullptr;
    // The offline-earnings window's labels: the cash owed, the time away, the claim button, the levels
    // gained (with the line's description) and the level limit with its title.
    engine::Text* idlePanelCashEarnedText = nullptr;
    engine::Text* idlePanelTimeGoneText = nullptr;
    engine::GameObject* idleClaimButtonObject = nullptr;
    engine::GameObject* idleLevelsGainedDescriptionTextObject = nullptr;
    engine::Text* idleLevelsGainedText = nullptr;
    engine::Text* LevelLimitValue = nullptr;
    engine::Text* LevelLimitTitle = nullptr;
    Window* tipPanel = nullptr;
    engine::Text* tipPanelText = nullptr;
    Window* rateGamePanel = nullptr;
    Window* ballUpgradePanel = nullptr;
    Window* ballDetailPanel = nullptr;
    Window* chooseBallPanel = nullptr;
    Window* shieldBrickPanel = nullptr;
    Window* googlePlayDisconnectConfirmationPanel = nullptr;
    Window* cloudSaveLoadConfirmationPanel = nullptr;
    // The skins window and its title (scene).
    Window* skinsOptionsPanel = nullptr;
    engine::Text* skinsOptionsPanelTitle = nullptr;
    engine::GameObject* GDPRPanel = nullptr;
    std::function<void()> callbackAction;  // the pending cloud-save action, or empty

    // Ball panels.
    std::array<engine::GameObject*, kKinds> ballPrestigeButtonObject{};
    std::array<engine::GameObject*, kKinds> LeadershipBestSpeedMark_Image{};
    bool ballDetailPanelOpenFirstTimeBool = false;  // saved
    double prestigePanelPopUpValueBefore = 0.0;     // written by the ball prestige before it raises the level
    float prestigePanelPopUpTimeBefore = 0.0f;

    // Ball-prestige pop-up, for the kind in ballUpgradeSelect of IntSelect: the kind's picture, name and new
    // prestige level, its power and speed before and after the prestige. BallPrestigePopUpRect is taken from
    // the pop-up when it shows.
    Window* prestigePanelPopUpPanel = nullptr;
    engine::Image* prestigePanelPopUpBallImage = nullptr;
    engine::Text* prestigePanelPopUpBallNumberText = nullptr;
    engine::Text* prestigePanelPopUpBallPrestigeLvText = nullptr;
    engine::Text* prestigePanelPopUpBallValueBeforeText = nullptr;
    engine::Text* prestigePanelPopUpBallValueAfterText = nullptr;
    engine::Text* prestigePanelPopUpTimeBeforeText = nullptr;
    engine::Text* prestigePanelPopUpTimeAfterText = nullptr;
    engine::RectTransform* BallPrestigePopUpRect = nullptr;

    // Ball upgrade panel: one tile (row) per kind, tagged "BallTile", shown while the kind is unlocked. The
    // shown tiles are placed in unlock order from `ballTileFirstPosition` down, `ballTilePitch` canvas units
    // apart, and the locked tile (the price of the next kind) follows the last of them.
    engine::Text* ballCountText = nullptr;
    std::array<engine::Text*, kKinds> ballUpgradeNameText{};
    std::array<engine::Text*, kKinds> ballsTypeActiveText{};
    std::array<engine::Text*, kKinds> ballSpeedUpgradeText{};  // the speed shown
    std::array<engine::Text*, kKinds> ballPowerUpgradeText{};  // the power
    std::array<engine::Text*, kKinds> ballSpeedLevelText{};
    std::array<engine::Text*, kKinds> ballPowerLevelText{};
    std::array<engine::Text*, kKinds> ballNewBallCostText{};
    std::array<engine::Text*, kKinds> ballSpeedUpgradeCostText{};
    std::array<engine::Text*, kKinds> ballPowerUpgradeCostText{};
    std::array<engine::Text*, kKinds> ballNewballUpgradeLevels{};  // quantities one click buys ("x10")
    std::array<engine::Text*, kKinds> ballSpeedUpgradeLevels{};
    std::array<engine::Text*, kKinds> ballPowerUpgradeLevels{};
    std::array<engine::Text*, kKinds> ballPrestigeCostText{};
    std::array<engine::Text*, kKinds> ballPrestigeTitleText{};
    std::array<engine::Button*, kKinds> ballNewballButton{};
    std::array<engine::Button*, kKinds> ballSpeedButton{};
    std::array<engine::Button*, kKinds> ballPowerButton{};
    std::array<engine::Button*, kKinds> ballPrestigeButton{};
    std::array<engine::GameObject*, kKinds> ballUpgradePanelTileObject{};
    std::array<engine::Image*, kKinds> ballUpgradePanelImage{};
    engine::GameObject* ballUpgradePanelLockObject = nullptr;
    engine::Text* ballUpgradePanelLockCostText = nullptr;
    engine::Vector2 ballTileFirstPosition;
    float ballTilePitch = 0.0f;

    // Ball detail panel, for the kind in ballUpgradeSelect of IntSelect. Labels: 0 damage (or earnings),
    // 1 count, 2 speed, 3 power, 4 damage share.
    std::array<engine::Text*, kBallDetailLabels> ballDetailText{};
    engine::Text* ballDetailName = nullptr;
    engine::Text* ballDetailDescription = nullptr;
    engine::Image* ballDetailImage = nullptr;
    engine::Button* ballDetailDestroyBallButton = nullptr;
    engine::Button* DestroyAllBalls_Button = nullptr;
    engine::Text* damageDealtText = nullptr;  // title of label 0
    engine::GameObject* ballDetailSpecializationIconObject = nullptr;
    engine::Text* ballPercentageDamageTitle = nullptr;

    // Choose-ball panel: the two offered kinds of BallData.
    engine::Text* chooseBallPanelCostText = nullptr;
    std::array<engine::Text*, kBallOffers> chooseBallPanelBallNameText{};
    std::array<engine::Text*, kBallOffers> chooseBallPanelDescriptionText{};
    std::array<engine::Text*, kBallOffers> chooseBallPanelSpeedText{};
    std::array<engine::Text*, kBallOffers> chooseBallPanelPowerText{};
    std::array<engine::Image*, kBallOffers> chooseBallPanelImage{};
    std::array<engine::Button*, kBallOffers> chooseBallPanelSelectButton{};
    std::array<engine::GameObject*, kBallOffers> chooseBallPanelTileObject{};
    std::array<engine::GameObject*, kBallOffers> chooseBallBadgeObject{};
    std::array<engine::Text*, kBallOffers> chooseBallBadgeCountText{};
    engine::GameObject* chooseBallPanelNoNewBallsObject = nullptr;
    engine::GameObject* chooseBallMaxBallsTextObject = nullptr;

    // Offers (saved; local time).
    bool starterPackSaleAvailabeBool = false;
    engine::DateTime starterPackLastAdvertisedDate;
    engine::DateTime epicPackLastAdvertisedDate;
    bool starterpackDiscountedBool = false;
    engine::DateTime starterpackDiscountStartedDate;
    engine::DateTime starterpackDiscountEndedDate;

    // The prestige window's buttons: the skill-tree, achievements and power-map labels, the new-badge
    // label, and the padlocks shown while a button is locked; the skill-tree window and its reset label.
    engine::Text* SkillsTreeButton_Text = nullptr;
    engine::Text* AchievementsButton_Text = nullptr;
    engine::Image* NewBadgePadlock_Image = nullptr;
    engine::Text* NewBadgeText_Text = nullptr;
    engine::Image* SkillsTreePadlock_Image = nullptr;
    engine::Text* PowerMap_Text = nullptr;
    engine::Image* PowerMapPadlock_Image = nullptr;
    Window* skillTree = nullptr;
    engine::Text* ResetSkillTreeButton_Text = nullptr;

    // Mega cash ball: its panel (scene wiring shows it; a plain object) and its rewarded video, pending
    // from just before the ask until the rewarded event.
    engine::GameObject* megaCashBallPanel = nullptr;
    bool megaCashBallAdBool = false;

    // Refreshing after a change.
    void Initialization();
    // Repairs a negative cash balance (logging "Cash went negative") and restarts the cash count-up.
    void CashUpdate();
    void GemUpdate();
    void LevelTextUpdate();
    void UpdateAllBrickText();
    // Tints the inner image of the first open tab window's tab active, every other tab inactive. Follows
    // every opening and closing of the five tab windows.
    void BottomButtonsUpdate();
    // Keeps the shown brick labels on their bricks.
    void Update() override;
    // Makes room before a main panel opens: closes at most one layer in each closing group, the first
    // open window of the group in priority order, or rather its first open sub-panel. A reward of the
    // ad-reward window that waits to be claimed keeps that window open.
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
    // Opens the offline-earnings window with the values of Main's last offline calculation: the time away
    // (">" and the cap when capped), the levels gained while badge 14 is owned (" (Max)" at the level
    // cap), the cash owed and the level limit.
    void IdlePanelOpen();
    // Closes the offline-earnings window with the click sound; a pack advert may follow. With the starter
    // pack owned: the epic-pack advert on a 5 % roll, from the highest level 100 or a prestige, while the
    // epic pack is not owned. Without it, from the highest level 45 or a prestige: the starter-pack advert
    // on a 7 % roll, or once 2 days (8 hours during the seasonal sale) have passed since it last showed.
    void IdlePanelClose();
    void RateGamePanelOpen();
    // The rate prompt's buttons. Close: click sound, closes the prompt. Rate: ends the prompts for good
    // (`rateGameBetaBool` of Main), closes the prompt with the click sound and names the store page in the
    // log (its https address is the "StorePageUrl" setting; anything else is refused with a warning).
    void RateGamePanelClose();
    void RateGame();
    // The starter-pack advert: opened and closed with the click sound.
    void StarterPackAdPanelOpen();
    void StarterPackAdPanelClose();
    // The seasonal starter-pack sale (from 2020-12-24 00:00 to 2020-12-28 00:00 local, both included):
    // sets starterPackSaleAvailabeBool inside the window unless the starter pack is owned (then it stays as
    // it is), clears it outside.
    void StarterPackSaleCheck();
    // The not-enough-gems pop-up: click sound, then open or close.
    void NotEnoughGemsPanelOpen();
    void NotEnoughGemsPanelClose();
    // Pack grants: refreshes the store panel (owned packs shown as owned). Follows with the store panel.
    void StorePanelUpdate();
    // The mega-cash-ball panel: its opening does nothing, its ad button asks Ads for the pending video,
    // and its close hides the mega cash ball (the ball pool's object at megaCashBallInt of Main).
    void MegaCashBallPanelOpen();
    void MegaCashBallAdStart();
    void MegaCashBallPanelClose();
    // The one-time hint that skill effects can be switched off (DisableSkillsEffectsWarning of Main): shown
    // while ShowWarningDisableEffects is set, which clears once the hint has shown. Closing plays no sound.
    void WarningSkillsEffectsOpen();
    void WarningSkillsEffectsClose();
    // The lock states of the prestige window's buttons: the new badge from the first prestige, the skill
    // tree from the first prestige or the first skill, the power map once it has points or the Basic ball
    // has a power level above 1.
    void UpdatePrestigePanel();
    // Opens the skill-tree window (no sound); nothing while the scene has none.
    void OpenSkillsTreePopup();

    // Ball panels. Each open panel refreshes itself from a routine on game time (upgrade and detail panel
    // every 0.5 s, choose-ball panel every 1 s) that ends at the first refresh after its panel closed.
    void BallUpgradePanelUpdate();
    // Toggles the upgrade panel (other panels close first) and shows the tiles of the unlocked kinds.
    void BallUpgradePanelOpen();
    void BallUpgradePanelClose();
    // Places the shown tiles in unlock order.
    void SortBallPanel();
    void BallDetailPanelOpen();
    void BallDetailPanelClose();
    // Select the previous or next unlocked kind (wrapping) and refresh the detail panel.
    void BallDetailPanelLeftButton();
    void BallDetailPanelRightButton();
    void BallDetailPanelUpdate();
    // The skins window: click, title, opened and built by the skin selection; closing clicks too.
    void SkinsOptionsPanelOpen();
    void SkinsOptionsPanelClose();
    void ChooseBallPanelOpen();
    void ChooseBallPanelClose();
    // Fills both offers; with no kind left to unlock there is no offer to fill and nothing changes.
    void ChooseBallPanelUpdate();
    // The Leadership boost's best-speed marks: Show marks only the fastest unlocked kind of the coded ones
    // (the lower kind on ties, kind 0 when none is faster than 0); Hide takes every mark away.
    void ShowLeadershipBestSpeedMark();
    void HideAllLeadershipMarks();
    // Restarts the ball-prestige pop-up: it shows the result of the prestige just bought and closes itself
    // after 8 s of game time. Close: closes it and ends its routine (no sound).
    void BallPrestigePopUpStart();
    void BallPrestigePopUpClose();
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
    engine::Routine BallUpgradePanelRefresh();
    engine::Routine BallDetailPanelRefresh();
    engine::Routine ChooseBallPanelRefresh();
    engine::Routine BallPrestigePopUp();
    void BallDetailPanelStep(int step);
    // However the upgrade panel opens (the game core reopens it after an unlock): its refresh routine
    // (re)starts and the tiles follow the unlocked kinds.
    void BallUpgradePanelOpened();
    void BallTilesUpdate();
    // The window of each bottom tab, in tab order (null while a window is not in the scene).
    std::array<Window*, kBottomTabs> BottomTabWindows() const;
    // Moves label i to the screen point of brick i.
    void PlaceBrickLabel(std::size_t i, const engine::Camera& camera);

    engine::Connection ballUpgradePanelOpened_;
    std::array<engine::Connection, 2 * kBottomTabs> bottomTabWindowEvents_;
    inline static engine::Ref<UIManager> instance_;
};

}  // namespace game
