// SceneManagers: every manager of the scene, as manager_wiring::BuildManagers makes them, each on an
// object of its own (the local save files and the cloud snapshot on the save manager's). The area
// builders take this one struct instead of the handful of managers each of them wires. The scene owns
// the managers; the struct only refers to them and lives for one build. No clock, no units.
#pragma once

namespace game {

class Achievements;
class Ads;
class AnalyticsEvents;
class BackendMisc;
class BallData;
class BlackHoleController;
class Boosts;
class BrickAnimation;
class BugsFix;
class CalculatePercentageDamage;
class Cards;
class Challenge;
class Converter;
class DailyGift;
class Email;
class FriendBonusPanel;
class InGameNotifications;
class LevelsPerSecond;
class Main;
class Missions;
class Music;
class Notifications;
class Pass;
class Perks;
class PlayCloudDataManager;
class PowerMap;
class Prestige;
class SaveLoad;
class SelectBallsSkin;
class ShowVisualEffects;
class SkillPointsStore;
class SkillsManager;
class Sounds;
class SplashManager;
class Tickets;
class TournamentManager;
class UIManager;

struct SceneManagers {
    // The game state, the interface and the save manager with its cloud snapshot.
    Main& main;
    UIManager& uiManager;
    Converter& converter;
    SaveLoad& saveLoad;
    PlayCloudDataManager& playCloudDataManager;
    // Progression, collection and goals.
    Prestige& prestige;
    SkillsManager& skillsManager;
    BallData& ballData;
    PowerMap& powerMap;
    Cards& cards;
    Perks& perks;
    Boosts& boosts;
    Tickets& tickets;
    LevelsPerSecond& levelsPerSecond;
    SelectBallsSkin& selectBallsSkin;
    BlackHoleController& blackHoleController;
    Missions& missions;
    Pass& pass;
    Achievements& achievements;
    Challenge& challenge;
    DailyGift& dailyGift;
    // The outside services' parts and the interface helpers.
    Ads& ads;
    Notifications& notifications;
    AnalyticsEvents& analytics;
    BackendMisc& backendMisc;
    TournamentManager& tournamentManager;
    SkillPointsStore& skillPointsStore;
    InGameNotifications& inGameNotifications;
    CalculatePercentageDamage& calculatePercentageDamage;
    Email& email;
    ShowVisualEffects& showVisualEffects;
    FriendBonusPanel& friendBonusPanel;
    // The playfield's effects.
    SplashManager& splashManager;
    BrickAnimation& brickAnimation;
    // Audio.
    Sounds& sounds;
    Music& music;
    // Repairs of old saves.
    BugsFix& bugsFix;
};

}  // namespace game
