// SceneValues: the values the game leaves to the scene editor, named once. World units for the playfield,
// canvas units (a 1080 x 1920 portrait reference, matched to the screen width) for the interface, pixels
// for the window. The game's own constants live with the code that uses them; only our choices are here.
#pragma once

#include <cstddef>

#include "engine/Color.h"
#include "engine/Vector2.h"

namespace game::scene_values {

// Camera and playfield. The window's default shape (540 x 1170) is a "thin" screen, for which the game
// moves the camera and the walls itself; these are the values for ordinary screens.
inline constexpr float kCameraOrthographicSize = 13.0f;
inline constexpr float kTopWallY = 12.0f;
inline constexpr float kBottomWallY = -12.8f;
inline constexpr float kTopGradientY = 9.6f;
inline constexpr float kBottomGradientY = -9.6f;
inline constexpr float kLaserShooterY = -11.4f;
// Thin enough that the top and bottom walls lie wholly inside the camera's part of the screen at the
// game's wall heights, and that the top row of the highest layouts (up to 13.125) stays clear of the top
// wall of a thin screen (13.35).
inline constexpr float kWallThickness = 0.4f;
inline constexpr float kHorizontalWallLength = 20.0f;
inline constexpr float kSideWallLength = 40.0f;
inline constexpr engine::Vector2 kCornerSize{1.2f, 1.2f};
inline constexpr engine::Color kWallColor = engine::Color::FromBytes(58, 64, 92);
inline constexpr engine::Color kGradientColor = engine::Color::FromBytes(40, 44, 70, 140);

// Physics layers.
inline constexpr int kDefaultLayer = 0;
inline constexpr int kBallLayer = 8;
inline constexpr int kBrickLayer = 9;
inline constexpr int kWallLayer = 10;

// Ball pool.
// A pool ball's size and collider radius in its own units (the kinds table's 0.18 and 1.2; spawning sets
// them per kind); the mini scatter template's size.
inline constexpr float kBallSize = 0.18f;
inline constexpr float kBallColliderRadius = 1.2f;
inline constexpr float kMiniScatterBallSize = 0.23f;
// The ballInt that the mini scatter template and its copies keep (they are not pool slots).
inline constexpr int kMiniScatterBallInt = 0;
inline constexpr float kTrailTime = 0.25f;
inline constexpr float kTrailWidth = 0.35f;

// Brick pool: small bricks from 0, big (pink) bricks from kFirstBigBrick.
inline constexpr std::size_t kBrickPoolSize = 196;
inline constexpr std::size_t kFirstBigBrick = 190;
inline constexpr engine::Vector2 kSmallBrickCollider{1.31f, 0.65f};
inline constexpr engine::Vector2 kBigBrickCollider{1.0f, 1.0f};
inline constexpr engine::Vector2 kBigBrickScale{2.4f, 2.4f};

// Cash-per-second ring.
inline constexpr std::size_t kCashPerSecWindows = 3;

// Interface.
inline constexpr float kCanvasReferenceWidth = 1080.0f;
inline constexpr float kCanvasReferenceHeight = 1920.0f;
inline constexpr float kTopBarHeight = 150.0f;
inline constexpr int kHudFontSize = 46;
inline constexpr int kBrickLabelFontSize = 18;
inline constexpr engine::Color kTopBarColor = engine::Color::FromBytes(26, 28, 46, 230);
inline constexpr engine::Color kCashColor = engine::Color::FromBytes(120, 230, 120);
inline constexpr engine::Color kGemColor = engine::Color::FromBytes(120, 200, 255);
inline constexpr engine::Color kLabelColor = engine::Color::White();
// The windows' palette: the dim laid over the screen behind a modal window, a window's panel, a row or a
// pop-up inside it, a locked row or slot, the button that accepts, captions, warnings and highlighted
// figures; the buttons that prestige, that step or lead elsewhere, that cancel or destroy, and that spend
// gems.
inline constexpr engine::Color kDimColor = engine::Color::FromBytes(0, 0, 0, 150);
inline constexpr engine::Color kPanelColor = engine::Color::FromBytes(36, 40, 66);
inline constexpr engine::Color kRowColor = engine::Color::FromBytes(52, 58, 92);
inline constexpr engine::Color kLockedColor = engine::Color::FromBytes(30, 32, 52);
inline constexpr engine::Color kButtonColor = engine::Color::FromBytes(70, 150, 90);
inline constexpr engine::Color kCaptionColor = engine::Color::FromBytes(180, 188, 220);
inline constexpr engine::Color kWarningColor = engine::Color::FromBytes(255, 140, 120);
inline constexpr engine::Color kHighlightColor = engine::Color::FromBytes(255, 214, 90);
inline constexpr engine::Color kPrestigeButtonColor = engine::Color::FromBytes(200, 150, 40);
inline constexpr engine::Color kSecondaryButtonColor = engine::Color::FromBytes(90, 100, 150);
inline constexpr engine::Color kCancelButtonColor = engine::Color::FromBytes(170, 60, 60);
inline constexpr engine::Color kGemButtonColor = engine::Color::FromBytes(60, 140, 200);
// A main panel's header: its title's width and its distance from the panel's left edge.
inline constexpr float kMainPanelTitleWidth = 400.0f;
inline constexpr float kMainPanelMargin = 30.0f;

// Ball kinds table: every kind's sprite and trail start in the kind's base colour (art/BallKindColors.h);
// trails fade out to a clear white; the assassin ball's sprite; the mini scatter ball's collider radius
// in its own units (scaled by its size, like the other kinds' 1.2).
inline constexpr engine::Color kBallTrailEndColor{1.0f, 1.0f, 1.0f, 0.0f};
inline constexpr const char* kAssassinBallSprite = "ball/19/0";
inline constexpr float kMiniScatterBallColliderRadius = 1.2f;

// Gem pop-up and debug console: the pop-up's size, text and font size in canvas units; the console draws over
// every panel, dark and see-through, in a small font.
inline constexpr engine::Vector2 kGemPopUpSize{160.0f, 60.0f};
inline constexpr const char* kGemPopUpText = "+1";
inline constexpr int kGemPopUpFontSize = 40;
inline constexpr int kDebugConsoleSortingOrder = 1000;
inline constexpr engine::Color kDebugConsoleColor = engine::Color::FromBytes(0, 0, 0, 200);
inline constexpr int kDebugConsoleFontSize = 22;

// Ball skins: how many pictures each kind has (only the Basic ball has a second one so far).
inline constexpr int kBallSkinCounts[] = {2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};

// Stages: the two background gradient sprites (top and bottom half of the playfield, drawn behind
// everything), the background colour of each of the 23 layouts and of a golden level, and the shield icons
// that sit on shield bricks.
inline constexpr engine::Vector2 kBackgroundHalfSize{24.0f, 18.0f};
inline constexpr float kBackgroundTopY = 9.0f;
inline constexpr float kBackgroundBottomY = -9.0f;
inline constexpr int kBackgroundSortingOrder = -20;
inline constexpr engine::Color kStageColors[] = {
    engine::Color::FromBytes(32, 36, 64), engine::Color::FromBytes(40, 30, 62),
    engine::Color::FromBytes(26, 44, 60), engine::Color::FromBytes(48, 30, 50),
    engine::Color::FromBytes(28, 48, 52), engine::Color::FromBytes(44, 38, 66),
    engine::Color::FromBytes(30, 34, 70), engine::Color::FromBytes(52, 34, 44),
    engine::Color::FromBytes(24, 50, 48), engine::Color::FromBytes(38, 28, 70),
    engine::Color::FromBytes(34, 46, 66), engine::Color::FromBytes(56, 36, 56),
    engine::Color::FromBytes(28, 40, 58), engine::Color::FromBytes(46, 42, 60),
    engine::Color::FromBytes(30, 52, 58), engine::Color::FromBytes(42, 30, 58),
    engine::Color::FromBytes(36, 36, 74), engine::Color::FromBytes(50, 40, 48),
    engine::Color::FromBytes(26, 42, 68), engine::Color::FromBytes(44, 34, 72),
    engine::Color::FromBytes(32, 50, 54), engine::Color::FromBytes(54, 32, 62),
    engine::Color::FromBytes(30, 38, 52),
};
inline constexpr engine::Color kGoldenLevelColor = engine::Color::FromBytes(120, 92, 24);
inline constexpr std::size_t kShieldBrickIconCount = 5;
inline constexpr engine::Vector2 kShieldBrickIconSize{0.6f, 0.6f};
inline constexpr int kShieldBrickIconSortingOrder = 6;

// Level advance and buy quantity: the banners over the playfield, the levels-per-second label, and the
// buy-quantity selector with its options panel (closed off the right edge), in canvas units.
inline constexpr float kBannerWidth = 900.0f;
inline constexpr float kBannerLineHeight = 70.0f;
inline constexpr int kBannerFontSize = 44;
inline constexpr int kSmallFontSize = 34;
inline constexpr float kStageBonusBannerY = 250.0f;
inline constexpr float kSkipBannerY = 420.0f;
inline constexpr engine::Color kOptionsBackgroundColor = engine::Color::FromBytes(0, 0, 0, 140);
inline constexpr const char* kBuyNormalButtonSprite = "ui/button";
inline constexpr const char* kBuyActiveButtonSprite = "ui/slot";
inline constexpr engine::Vector2 kBuySelectorSize{160.0f, 90.0f};
inline constexpr engine::Vector2 kBuySelectorPosition{-30.0f, 200.0f};
inline constexpr engine::Vector2 kBuyOptionsSize{640.0f, 90.0f};
inline constexpr engine::Vector2 kBuyOptionsOpenPosition{-840.0f, 200.0f};
inline constexpr engine::Vector2 kBuyOptionsClosedPosition{20.0f, 200.0f};

// Audio: the mixer's authored levels (dB), put on the mixer each time the scene is built; the mute switches
// restore these.
inline constexpr float kMasterVolumeDb = 0.0f;
inline constexpr float kSoundsVolumeDb = -4.0f;
inline constexpr float kMusicVolumeDb = -8.0f;

// Heads-up display: the bottom tab bar (five tabs across the width, as tall as the room the ball upgrade
// panel leaves under it), its colours and icons, and the gem icon beside the gem label; canvas units.
inline constexpr float kBottomBarHeight = 190.0f;
inline constexpr float kBottomTabInset = 8.0f;
inline constexpr engine::Vector2 kBottomTabIconSize{96.0f, 96.0f};
inline constexpr float kBottomTabIconY = 26.0f;
inline constexpr float kBottomTabCaptionY = -58.0f;
inline constexpr int kBottomTabFontSize = 36;
inline constexpr engine::Color kBottomBarColor = engine::Color::FromBytes(20, 22, 38, 240);
inline constexpr engine::Color kBottomTabColor = engine::Color::FromBytes(60, 66, 104);
inline constexpr engine::Color kBottomTabActiveColor = kHighlightColor;
inline constexpr engine::Color kBottomTabInactiveColor = engine::Color::FromBytes(170, 176, 200);
inline constexpr const char* kBottomTabIcons[] = {"ball/0/0", "icon/card", "icon/star", "icon/prestige",
                                                  "icon/gem"};
inline constexpr const char* kBottomTabCaptions[] = {"Balls", "Cards", "Boosts", "Prestige", "Store"};
inline constexpr engine::Vector2 kGemIconSize{64.0f, 64.0f};
inline constexpr float kGemIconGap = 12.0f;

// Tap circle: its trigger radius (world units) on a layer of its own that meets only the bricks, and the
// tap effects used in turn.
inline constexpr int kTapCircleLayer = 11;
inline constexpr float kTapCircleRadius = 0.3f;
inline constexpr std::size_t kTapParticleCount = 4;
inline constexpr engine::Color kTapParticleColor = engine::Color::FromBytes(255, 255, 255, 200);

// Fire and poison: the poison-splash pool, each sprite the Poison kind's disc, see-through, as wide as the
// area a poison splash marks at scale 1 (radius 0.81; the game core scales the pool).
inline constexpr std::size_t kPoisonSplashCount = 10;
inline constexpr const char* kPoisonSplashSprite = "ball/3/0";
inline constexpr engine::Vector2 kPoisonSplashSize{1.62f, 1.62f};
inline constexpr engine::Color kPoisonSplashColor{1.0f, 1.0f, 1.0f, 0.45f};
inline constexpr int kPoisonSplashSortingOrder = 8;

// Chain lightning and laser: the ring of lightning bolts and their line; the laser emitter's sweep (speed,
// insets from the side walls), its picture, the beam pool with each beam's picture and trail, where a beam
// starts above the emitter and where it stops below the top wall (offsets in the parents' units).
inline constexpr std::size_t kChainLightningCount = 8;
inline constexpr float kLightningWidth = 0.09f;
inline constexpr engine::Color kLightningColor = engine::Color::FromBytes(190, 225, 255);
inline constexpr int kLightningSortingOrder = 12;
inline constexpr float kLaserSpeed = 2.0f;
inline constexpr float kLaserLeftPadding = 1.2f;
inline constexpr float kLaserRightPadding = -1.2f;
inline constexpr engine::Vector2 kLaserEmitterSize{1.0f, 0.5f};
inline constexpr engine::Color kLaserColor = engine::Color::FromBytes(255, 60, 70);
inline constexpr int kLaserSortingOrder = 11;
inline constexpr std::size_t kLaserBeamCount = 4;
inline constexpr engine::Vector2 kLaserBeamSize{0.25f, 1.2f};
inline constexpr float kLaserBeamTrailTime = 0.25f;
inline constexpr float kLaserStartPointY = 0.4f;
inline constexpr float kLaserEndPointY = -0.6f;

// Ball effect objects: the physics layers of the skill effects (arrows, time bombs and embers meet the
// bricks, the walls and one another), of the friend-bonus zone (it meets the balls), of the Pierce ball
// (it passes through bricks and meets the walls and the zone) and of its trigger child (it meets the
// bricks); the templates' sizes in their own units (a zone or an enrage ring scales with its ball, an
// ember with its template), sprites and colours.
inline constexpr int kSkillEffectLayer = 20;
inline constexpr int kFriendBonusZoneLayer = 21;
inline constexpr int kPierceBallLayer = 22;
inline constexpr int kPierceTriggerLayer = 23;
inline constexpr int kSkillEffectSortingOrder = 9;
inline constexpr engine::Vector2 kArrowColliderSize{0.15f, 0.6f};
inline constexpr engine::Vector2 kArrowSpriteSize{0.3f, 0.8f};
inline constexpr engine::Color kArrowColor = engine::Color::FromBytes(255, 236, 170);
inline constexpr engine::Color kTimeBombColor = engine::Color::FromBytes(255, 255, 255, 255);
inline constexpr engine::Vector2 kSmallEmberColliderSize{1.5f, 0.85f};
inline constexpr engine::Vector2 kBigEmberColliderSize{2.6f, 2.6f};
inline constexpr engine::Color kEmberColor = engine::Color::FromBytes(255, 140, 40, 200);
inline constexpr float kFriendBonusZoneRadius = 8.0f;
inline constexpr engine::Vector2 kFriendBonusMarkSize{4.2f, 4.2f};
inline constexpr engine::Color kFriendBonusMarkColor = engine::Color::FromBytes(120, 255, 160, 220);
inline constexpr std::size_t kEnrageEffectCount = 3;
inline constexpr engine::Vector2 kEnrageEffectSize{2.6f, 2.6f};
inline constexpr engine::Color kEnrageEffectColors[] = {engine::Color::FromBytes(255, 200, 80, 200),
                                                        engine::Color::FromBytes(255, 130, 50, 210),
                                                        engine::Color::FromBytes(255, 60, 40, 220)};

// Splashes and stage overlays: the splash and bomb-blast pools (each sprite as wide as its area at scale 1,
// radius 0.81; the game core scales the pools), the blast's colour (a splash takes its ball kind's colour
// when shown); the warp overlay covering the playfield over every playfield sprite; the golden level's grid
// lines, a band under the top wall and one over the bottom wall, drawn behind the bricks.
inline constexpr std::size_t kSplashCount = 10;
inline constexpr std::size_t kBombSplashCount = 6;
inline constexpr const char* kSplashSprite = "effect/splash";
inline constexpr const char* kBombSplashSprite = "effect/blast";
inline constexpr engine::Vector2 kSplashSize{1.62f, 1.62f};
inline constexpr engine::Color kBombSplashColor = engine::Color::FromBytes(255, 150, 50, 230);
inline constexpr int kSplashSortingOrder = 8;
inline constexpr const char* kBlackHoleSprite = "effect/blackhole";
inline constexpr engine::Vector2 kBlackHoleSize{30.0f, 30.0f};
inline constexpr engine::Color kBlackHoleColor = engine::Color::White();
inline constexpr int kBlackHoleSortingOrder = 15;
inline constexpr const char* kGridLinesSprite = "effect/gridlines";
inline constexpr engine::Vector2 kGridLinesSize{14.0f, 2.6f};
inline constexpr float kGridLinesTopY = 10.0f;
inline constexpr float kGridLinesBottomY = -10.8f;
inline constexpr engine::Color kGridLinesColor = engine::Color::FromBytes(255, 214, 80);
inline constexpr int kGridLinesSortingOrder = -10;
// end Splashes and stage overlays

// Tips, tip arrows and the rating prompt
// The tip window stands over the lower playfield above the tab arrows, clear of the ball upgrade panel's
// first rows, with no dimmed backdrop (the first tip asks for taps on the bricks); the rate prompt is a
// dimmed dialog over everything. The tip arrows are gold glyphs on the heads-up display, but for arrow 5,
// which points into the ball upgrade panel and shows with it. The ad-boost button and the starter-pack
// icon stand under the top bar at its right and left ends. Canvas units.
inline constexpr int kTipPanelSortingOrder = 60;
inline constexpr int kRateGamePanelSortingOrder = 70;
inline constexpr engine::Vector2 kTipPanelSize{960.0f, 320.0f};
inline constexpr float kTipPanelGap = 40.0f;
inline constexpr engine::Vector2 kTipTextSize{880.0f, 210.0f};
inline constexpr float kTipTextY = -30.0f;
inline constexpr int kTipTitleFontSize = 44;
inline constexpr int kTipFontSize = 40;
inline constexpr engine::Color kTipPanelColor = engine::Color::FromBytes(64, 72, 120);
inline constexpr engine::Color kTipTitleColor = kHighlightColor;
inline constexpr float kDialogCloseSize = 80.0f;
inline constexpr float kDialogCloseInset = 15.0f;
inline constexpr engine::Vector2 kRateGamePanelSize{900.0f, 660.0f};
inline constexpr float kRateGameMargin = 50.0f;  // title and button from the frame's edges
inline constexpr engine::Vector2 kRateGameTitleSize{800.0f, 100.0f};
inline constexpr engine::Vector2 kRateGameTextSize{800.0f, 240.0f};
inline constexpr float kRateGameTextY = 40.0f;
inline constexpr engine::Vector2 kRateGameButtonSize{420.0f, 130.0f};
inline constexpr int kRateGameTitleFontSize = 56;
inline constexpr int kRateGameFontSize = 40;
inline constexpr const char* kRateGameTitle = "Enjoying Quarrex?";
inline constexpr const char* kRateGameText =
    "If you like breaking bricks with us, please take a moment to rate the game. Thank you!";
inline constexpr const char* kRateGameButtonText = "Rate";
inline constexpr const char* kTipTitle = "Tip";
// Main's arrows: entries 1-5 and 7 are used (0 and 6 stay empty). Each glyph's size and where it stands:
// arrow 1 under the ad-boost button; arrow 2 over the perk bar, which will stand above the bottom tab bar;
// arrows 3, 4 and 7 over the card, prestige and ball tabs; arrow 5 under the ball picture of the upgrade
// panel's top row (the control that opens the ball detail window).
inline constexpr std::size_t kTipArrowCount = 8;
inline constexpr engine::Vector2 kTipArrowSize{120.0f, 110.0f};
inline constexpr int kTipArrowFontSize = 96;
inline constexpr engine::Color kTipArrowColor = engine::Color::FromBytes(255, 214, 90);
inline constexpr const char* kTipArrowDown = "\u25BC";
inline constexpr const char* kTipArrowUp = "\u25B2";
inline constexpr float kPerkBarHeight = 130.0f;
inline constexpr float kPerkBarArrowAnchorX = 0.5f;
inline constexpr engine::Vector2 kBallDetailArrowPosition{80.0f, -520.0f};  // from the top-left corner
// The heads-up buttons.
inline constexpr float kHudButtonGap = 20.0f;
inline constexpr engine::Vector2 kAdBoostButtonSize{280.0f, 130.0f};
inline constexpr engine::Vector2 kStarterPackIconSize{150.0f, 130.0f};
inline constexpr int kHudButtonFontSize = 32;
inline constexpr engine::Color kStarterPackIconColor = engine::Color::FromBytes(200, 150, 40);
inline constexpr const char* kAdBoostButtonTitle = "Ad boost";
inline constexpr int kAdBoostInactiveTerm = 53;
inline constexpr const char* kStarterPackIconText = "Starter";
inline constexpr engine::Vector2 kStarterPackGlyphSize{64.0f, 64.0f};
// The row of buttons under the top bar, as large as the starter-pack icon that begins it (place 0): the
// missions (1), challenge (2) and tournament (3) buttons. The top-left corner of place `index`, from the
// screen's top-left corner.
constexpr engine::Vector2 HudRowButtonPosition(int index) {
    const float place = static_cast<float>(index);
    return {kHudButtonGap * (place + 1.0f) + kStarterPackIconSize.x * place, -kTopBarHeight - kHudButtonGap};
}
inline constexpr int kMissionsButtonPlace = 1;
inline constexpr int kChallengeButtonPlace = 2;
inline constexpr int kTournamentButtonPlace = 3;
// end Tips, tip arrows and the rating prompt

// Playfield frame: the camera draws only between the heads-up display's top (the top bar with the
// ad-boost button and the starter-pack icon under it) and the bottom tab bar, so neither ever covers a
// brick or a ball; canvas units from the screen's top and bottom edges.
inline constexpr float kPlayfieldTopInset =
    kTopBarHeight + kHudButtonGap +
    (kAdBoostButtonSize.y > kStarterPackIconSize.y ? kAdBoostButtonSize.y : kStarterPackIconSize.y);
inline constexpr float kPlayfieldBottomInset = kBottomBarHeight;

}  // namespace game::scene_values
