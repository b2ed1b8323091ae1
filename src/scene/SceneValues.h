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
inline constexpr float kWallThickness = 1.0f;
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
inline constexpr float kBallRadius = 0.25f;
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

}  // namespace game::scene_values
