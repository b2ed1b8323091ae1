// The skill names: every skill of the shipped tree (data/SkillsTreeConfig.json) under one name, and the
// list of them with the ball kind each belongs to, root of each kind first. The names are the keys of
// SkillsManager and PurchasedSkills lookups and of the saved purchased skills.
#pragma once

#include <array>
#include <string_view>

#include "core/BallTypes.h"

namespace game {

// Basic.
inline constexpr std::string_view kBasicSpeedSkill1 = "Basic speed skill 1";
// Lookups compare the whole text, including the closing number. If this text and the tree differ,
// the skill counts as not purchased, and a saved entry under the old name loses its definition on
// loading.
inline constexpr std::string_view kBasicDamageSkill1 = "Basic damage skill 1";
// The word "splash" in the key does not make this a Splash skill: the list below files it under
// the Basic kind, and the kind is never derived from the text.
inline constexpr std::string_view kBasicSplashDamage1 = "Basic splash damage 1";
inline constexpr std::string_view kBasicFriendBonus = "Basic friend bonus";
// A separate key from the friend bonus above, with its own entry and level. Owning one says
// nothing about the other unless the tree links them through NameOfPreviousSkill.
inline constexpr std::string_view kBasicUnlimitedFriendBonus = "Basic unlimited friend bonus";
inline constexpr std::string_view kBasicNetworkFriendsExpansion = "Basic network friends expansion";

// Splash.
inline constexpr std::string_view kSplashDamageSkill1 = "Splash damage skill 1";
inline constexpr std::string_view kSplashSizeSkill1 = "Splash size skill 1";
inline constexpr std::string_view kSplashTimeBomb = "Splash time bomb";
inline constexpr std::string_view kSplashExplosionExpansion = "Splash explosion expansion";
// The key contains the words of the plain time bomb, yet equality keeps them apart. A search by
// substring would mix them up.
inline constexpr std::string_view kSplashProgrammedTimeBomb = "Splash programmed time bomb";

// Sniper.
inline constexpr std::string_view kSniperShieldSkill = "Sniper shield skill";
// GetBallCashMultiplier asks for this skill by name and takes its first positive value. A positive
// entry in its damage, splash size, split count or speed list would therefore be used as the cash
// multiplier, because those lists come before the cash list.
inline constexpr std::string_view kSniperCashSkill = "Sniper cash skill";
inline constexpr std::string_view kSniperArcherSniper = "Sniper archer sniper";
// The key above is a prefix of this one. Comparing string views also compares their lengths, so a
// lookup of the shorter key does not stop at this entry.
inline constexpr std::string_view kSniperArcherSniperNinja = "Sniper archer sniper ninja";
inline constexpr std::string_view kSniperShuriken = "Sniper shuriken";

// Poison.
inline constexpr std::string_view kPoisonSpeedSkill = "Poison speed skill";
// GetBallPoisonDecay uses this key only to find the definition and the owned level. The amount
// comes from a table in SkillsManager.cpp, so changing the PoisonDecay list of the skill does not
// change that result.
inline constexpr std::string_view kPoisonDecaySkill = "Poison decay skill";
inline constexpr std::string_view kPoisonEnrageSkill = "Poison enrage skill";
// The doubled word is part of the key and must stay, since the text has to equal the name in the
// tree and in saved games.
inline constexpr std::string_view kPoisonPoisonSpread = "Poison poison spread";

// Demo.
inline constexpr std::string_view kDemoEnrageSkill = "Demo enrage skill";
inline constexpr std::string_view kDemoSpeedSkill1 = "Demo speed skill 1";
// GetBallEnrageStack does not ask for this key. It adds up the EnrageStack lists of the purchased
// skills of a ball kind, so the contribution depends on the definition and not on the name.
inline constexpr std::string_view kDemoEnrageStackSkill = "Demo enrage stack skill";
inline constexpr std::string_view kDemoEnrageFight = "Demo enrage fight";
inline constexpr std::string_view kDemoCumulativeStrength = "Demo cumulative strength";

// Scatter.
inline constexpr std::string_view kScatterDamageSkill1 = "Scatter damage skill 1";
// GetScatterBallCount likewise goes by the Scatter kind and a filled BallCountOnSplit list;
// renaming this constant would not affect it.
inline constexpr std::string_view kScatterSplitSkill1 = "Scatter split skill 1";
inline constexpr std::string_view kScatterFlyChildren = "Scatter fly children";
inline constexpr std::string_view kScatterSmallerStrongerLitters = "Scatter smaller stronger litters";

// Cash.
inline constexpr std::string_view kCashDamageSkill1 = "Cash damage skill 1";
inline constexpr std::string_view kCashGenerationSkill1 = "Cash generation skill 1";
inline constexpr std::string_view kCashDegenerationSkill = "Cash degeneration skill";
inline constexpr std::string_view kCashBuryingTreasures = "Cash burying treasures";
// The only key that PurchasedSkills::UpdatePurchaseSkill treats specially: raising it also re-arms
// the cooldown of the live Cash balls. The shorter key above does not trigger that.
inline constexpr std::string_view kCashBuryingManyTreasures = "Cash burying many treasures";

// Pierce.
inline constexpr std::string_view kPierceDamageSkill = "Pierce damage skill";
inline constexpr std::string_view kPierceDetonateBombSquad = "Pierce detonate bomb squad";
inline constexpr std::string_view kPierceBigBall = "Pierce big ball";
inline constexpr std::string_view kPiercePersistentBigBall = "Pierce persistent big ball";
inline constexpr std::string_view kPierceBigFaster = "Pierce big faster";

// Sword.
inline constexpr std::string_view kSwordDamageSkill = "Sword damage skill";
// Has neither the word "skill" nor a number, unlike "Basic speed skill 1". The keys follow no
// common pattern, so they cannot be put together from a kind and an effect.
inline constexpr std::string_view kSwordSpeed = "Sword speed";
inline constexpr std::string_view kSwordSplashDamage = "Sword splash damage";

// Fire.
inline constexpr std::string_view kFireDamageSkill = "Fire damage skill";
inline constexpr std::string_view kFireSpreadSkill = "Fire spread skill";
inline constexpr std::string_view kFireWalkingOnEmbers = "Fire walking on embers";
inline constexpr std::string_view kFireLastingFire = "Fire lasting fire";
inline constexpr std::string_view kFireIntenseEmber = "Fire intense ember";

// Lightning.
inline constexpr std::string_view kLightningDamageSkill = "Lightning damage skill";
inline constexpr std::string_view kLightningSpeed = "Lightning speed";
// This is the key of one skill. The list SkillData::LightningChainSize bears the same words but
// holds chain lengths per level, and GetLightningChainSize reads that list without using this key.
inline constexpr std::string_view kLightningChainSize = "Lightning chain size";

// Proportional.
inline constexpr std::string_view kProportionalSpeedSkill1 = "Proportional speed skill 1";
inline constexpr std::string_view kProportionalDamageSkill1 = "Proportional damage skill 1";
inline constexpr std::string_view kProportionalBlueBricksDamage = "Proportional blue bricks damage";
inline constexpr std::string_view kProportionalInstantDestruction = "Proportional instant destruction";

// Pairs a key with its ball kind. The view does not own its text, which is fine for the literals
// above because they live as long as the program. A new skill needs its constant, a row below and
// a larger array size: with 55 as the size and 54 rows, the last element would silently have an
// empty name.
struct NamedSkill {
    std::string_view name;
    BallTypes kind;
};

// Every skill of the tree, root of each kind first.
inline constexpr std::array<NamedSkill, 54> kSkillNames{{
    {kBasicSpeedSkill1, BallTypes::Basic},
    {kBasicDamageSkill1, BallTypes::Basic},
    {kBasicSplashDamage1, BallTypes::Basic},
    {kBasicFriendBonus, BallTypes::Basic},
    {kBasicUnlimitedFriendBonus, BallTypes::Basic},
    {kBasicNetworkFriendsExpansion, BallTypes::Basic},
    {kSplashDamageSkill1, BallTypes::Splash},
    {kSplashSizeSkill1, BallTypes::Splash},
    {kSplashTimeBomb, BallTypes::Splash},
    {kSplashExplosionExpansion, BallTypes::Splash},
    {kSplashProgrammedTimeBomb, BallTypes::Splash},
    {kSniperShieldSkill, BallTypes::Sniper},
    {kSniperCashSkill, BallTypes::Sniper},
    {kSniperArcherSniper, BallTypes::Sniper},
    {kSniperArcherSniperNinja, BallTypes::Sniper},
    {kSniperShuriken, BallTypes::Sniper},
    {kPoisonSpeedSkill, BallTypes::Poison},
    {kPoisonDecaySkill, BallTypes::Poison},
    {kPoisonEnrageSkill, BallTypes::Poison},
    {kPoisonPoisonSpread, BallTypes::Poison},
    {kDemoEnrageSkill, BallTypes::Demo},
    {kDemoSpeedSkill1, BallTypes::Demo},
    {kDemoEnrageStackSkill, BallTypes::Demo},
    {kDemoEnrageFight, BallTypes::Demo},
    {kDemoCumulativeStrength, BallTypes::Demo},
    {kScatterDamageSkill1, BallTypes::Scatter},
    {kScatterSplitSkill1, BallTypes::Scatter},
    {kScatterFlyChildren, BallTypes::Scatter},
    {kScatterSmallerStrongerLitters, BallTypes::Scatter},
    {kCashDamageSkill1, BallTypes::Cash},
    {kCashGenerationSkill1, BallTypes::Cash},
    {kCashDegenerationSkill, BallTypes::Cash},
    {kCashBuryingTreasures, BallTypes::Cash},
    {kCashBuryingManyTreasures, BallTypes::Cash},
    {kPierceDamageSkill, BallTypes::Pierce},
    {kPierceDetonateBombSquad, BallTypes::Pierce},
    {kPierceBigBall, BallTypes::Pierce},
    {kPiercePersistentBigBall, BallTypes::Pierce},
    {kPierceBigFaster, BallTypes::Pierce},
    {kSwordDamageSkill, BallTypes::Sword},
    {kSwordSpeed, BallTypes::Sword},
    {kSwordSplashDamage, BallTypes::Sword},
    {kFireDamageSkill, BallTypes::Fire},
    {kFireSpreadSkill, BallTypes::Fire},
    {kFireWalkingOnEmbers, BallTypes::Fire},
    {kFireLastingFire, BallTypes::Fire},
    {kFireIntenseEmber, BallTypes::Fire},
    {kLightningDamageSkill, BallTypes::Lightning},
    {kLightningSpeed, BallTypes::Lightning},
    {kLightningChainSize, BallTypes::Lightning},
    {kProportionalSpeedSkill1, BallTypes::Proportional},
    {kProportionalDamageSkill1, BallTypes::Proportional},
    {kProportionalBlueBricksDamage, BallTypes::Proportional},
    {kProportionalInstantDestruction, BallTypes::Proportional},
}};

}  // namespace game
