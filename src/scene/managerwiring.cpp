/*
 * Creates the components that run the game and then connects them by pointer, in three passes.
 * BuildManagers makes them one after another in the scene, gives some of them their services and
 * audio sources at once, and returns a SceneManagers bundle of references. WireManagers takes that
 * bundle and fills in the pointers among the managers, the outside services and the playfield, and
 * also loads ball colours and skin picture names. WireSaveLoad comes last, because it copies the
 * stage builder from Main, which has to be set by then.
 */
#include "scene/managerwiring.h"

#include <cstddef>
#include <string>

#include "art/BallKindColors.h"
#include "collection/Boosts.h"
#include "collection/Cards.h"
#include "collection/Perks.h"
#include "collection/Tickets.h"
#include "core/BallTypes.h"
#include "core/BugsFix.h"
#include "core/CalculatePercentageDamage.h"
#include "core/Converter.h"
#include "core/LevelsPerSecond.h"
#include "core/Main.h"
#include "engine/AudioMixer.h"
#include "engine/AudioSource.h"
#include "engine/AudioSystem.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "goals/Achievements.h"
#include "goals/Challenge.h"
#include "goals/DailyGift.h"
#include "goals/Missions.h"
#include "goals/Pass.h"
#include "online/BackendMisc.h"
#include "online/RealtimeDbManager.h"
#include "online/TimeServiceMonitor.h"
#include "online/TournamentManager.h"
#include "persistence/LocalDataManager.h"
#include "persistence/PlayCloudDataManager.h"
#include "persistence/SaveLoad.h"
#include "playfield/BallData.h"
#include "playfield/BlackHoleController.h"
#include "playfield/BrickAnimation.h"
#include "playfield/SelectBallsSkin.h"
#include "playfield/SplashManager.h"
#include "progression/FriendBonusPanel.h"
#include "progression/PowerMap.h"
#include "progression/Prestige.h"
#include "progression/SkillsManager.h"
#include "scene/OutsideServices.h"
#include "scene/PlayfieldObjects.h"
#include "scene/SceneManagers.h"
#include "scene/SceneValues.h"
#include "scene/interfaceparts.h"
#include "services/Ads.h"
#include "services/AnalyticsEvents.h"
#include "services/Notifications.h"
#include "services/SkillPointsStore.h"
#include "ui/Email.h"
#include "ui/InGameNotifications.h"
#include "ui/Music.h"
#include "ui/ShowVisualEffects.h"
#include "ui/Sounds.h"
#include "ui/UIManager.h"

namespace game::manager_wiring {
namespace {

namespace values = scene_values;
using engine::GameObject;
using interface_parts::Child;

}  // namespace

// The result holds references, so it stays usable after the locals here are gone, and a const
// SceneManagers& still gives writable managers. realtimeDbManager and timeServiceMonitor are left
// out of it: the later passes cannot reach them through the bundle, so their fields are set here.
SceneManagers BuildManagers(engine::Scene& scene, OutsideServices& services) {
    // Managers. Each lives on an object of its own, as in the authored scene.
    auto manager = [&scene](const char* name) -> GameObject& { return scene.CreateObject(name); };
    auto& main = manager("Main").AddComponent<Main>();
    auto& uiManager = manager("UIManager").AddComponent<UIManager>();
    auto& converter = manager("Converter").AddComponent<Converter>();
    auto& saveLoad = manager("SaveLoad").AddComponent<SaveLoad>();
    // The local save files, in the data folder (none in memory: saves then fail with a log line).
    saveLoad.GetGameObject().AddComponent<LocalDataManager>().persistentDataPath = services.DataFolder();
    // Cloud snapshot and platform sign-in: on the save manager's object.
    auto& playCloudDataManager = saveLoad.GetGameObject().AddComponent<PlayCloudDataManager>();
    // Only the address is kept, so the object behind services.GameServices() has to live as long
    // as this component may use it. The same holds for the other services passed on by address
    // here and in WireManagers.
    playCloudDataManager.gameServices = &services.GameServices();
    // WireSaveLoad does not set this link, so it has to be made here.
    saveLoad.playCloudDataManager = &playCloudDataManager;
    auto& prestige = manager("Prestige").AddComponent<Prestige>();
    auto& skillsManager = manager("SkillsManager").AddComponent<SkillsManager>();
    auto& ballData = manager("BallData").AddComponent<BallData>();
    auto& powerMap = manager("PowerMap").AddComponent<PowerMap>();
    auto& cards = manager("Cards").AddComponent<Cards>();
    auto& perks = manager("Perks").AddComponent<Perks>();
    auto& boosts = manager("Boosts").AddComponent<Boosts>();
    auto& tickets = manager("Tickets").AddComponent<Tickets>();
    auto& levelsPerSecond = manager("LevelsPerSecond").AddComponent<LevelsPerSecond>();
    auto& selectBallsSkin = manager("SelectBallsSkin").AddComponent<SelectBallsSkin>();
    auto& blackHoleController = manager("BlackHoleController").AddComponent<BlackHoleController>();
    auto& missions = manager("Missions").AddComponent<Missions>();
    auto& pass = manager("Pass").AddComponent<Pass>();
    auto& achievements = manager("Achievements").AddComponent<Achievements>();
    auto& challenge = manager("Challenge").AddComponent<Challenge>();
    auto& dailyGift = manager("DailyGift").AddComponent<DailyGift>();
    auto& ads = manager("Ads").AddComponent<Ads>();
    auto& notifications = manager("Notifications").AddComponent<Notifications>();
    auto& analytics = manager("AnalyticsEvents").AddComponent<AnalyticsEvents>();
    auto& backendMisc = manager("BackendMisc").AddComponent<BackendMisc>();
    // The realtime-database manager wakes before the tournament manager, which subscribes to its start.
    auto& realtimeDbManager = manager("RealtimeDbManager").AddComponent<RealtimeDbManager>();
    realtimeDbManager.connection = &services.RealtimeDb();
    realtimeDbManager.functions = &services.ServerFunctions();
    // kDatabaseUrlSetting is the key looked up in the engine's settings, and kDefaultDatabaseUrl
    // is the fallback passed along with it. The value is read once while the scene is built, so a
    // later change of the setting does not reach this manager through this code.
    realtimeDbManager.databaseUrl = scene.GetEngine().GetSettings().GetString(
        RealtimeDbManager::kDatabaseUrlSetting, RealtimeDbManager::kDefaultDatabaseUrl);
    auto& tournamentManager = manager("TournamentManager").AddComponent<TournamentManager>();
    // The time-service monitor survives reloads; a reloaded scene's copy removes itself.
    auto& timeServiceMonitor = manager("TimeServiceMonitor").AddComponent<TimeServiceMonitor>();
    timeServiceMonitor.timeService = &services.TimeService();
    timeServiceMonitor.defaultHost = services.TimeServiceHost();
    auto& skillPointsStore = manager("SkillPointsStore").AddComponent<SkillPointsStore>();
    auto& inGameNotifications = manager("InGameNotifications").AddComponent<InGameNotifications>();
    auto& calculatePercentageDamage =
        manager("CalculatePercentageDamage").AddComponent<CalculatePercentageDamage>();
    auto& email = manager("Email").AddComponent<Email>();
    auto& showVisualEffects = manager("ShowVisualEffects").AddComponent<ShowVisualEffects>();
    auto& friendBonusPanel = manager("FriendBonusPanel").AddComponent<FriendBonusPanel>();
    auto& splashManager = manager("SplashManager").AddComponent<SplashManager>();
    auto& brickAnimation = manager("BrickAnimation").AddComponent<BrickAnimation>();

    // Audio: the mixer at its authored levels on every build (a reload must not inherit a mute's -80 dB as
    // the level to restore), the two interface sound players and the looping music player.
    engine::AudioSystem& audio = scene.GetEngine().GetAudio();
    engine::AudioMixer& mixer = audio.Mixer();
    mixer.SetFloat(engine::AudioMixer::kMasterVolume, values::kMasterVolumeDb);
    mixer.SetFloat(engine::AudioMixer::kSoundsVolume, values::kSoundsVolumeDb);
    mixer.SetFloat(engine::AudioMixer::kMusicVolume, values::kMusicVolumeDb);
    GameObject& soundPlayer = manager("Sounds");
    auto& soundSource = soundPlayer.AddComponent<engine::AudioSource>();
    auto& sounds = soundPlayer.AddComponent<Sounds>();
    sounds.soundPlayer = &soundSource;
    sounds.soundPlayerImportant =
        &Child(scene, soundPlayer, "SoundPlayerImportant").AddComponent<engine::AudioSource>();
    // These are clip indices looked up by name, and their places in the list count: click is 0,
    // reward is 1 and gem is 2. Code that picks a sound by its place would play another clip after
    // a reorder.
    sounds.sound = {audio.ClipIndex("click"), audio.ClipIndex("reward"), audio.ClipIndex("gem")};
    sounds.audioMixer = &mixer;
    sounds.uiManager = &uiManager;
    sounds.saveLoad = &saveLoad;
    GameObject& musicPlayer = manager("Music");
    auto& musicSource = musicPlayer.AddComponent<engine::AudioSource>();
    musicSource.outputGroup = engine::AudioMixer::kMusicGroup;
    musicSource.loop = true;
    auto& music = musicPlayer.AddComponent<Music>();
    music.track0 = audio.ClipIndex("music");
    music.musicPlayer = &musicSource;
    music.audioMixer = &mixer;
    music.uiManager = &uiManager;
    music.saveLoad = &saveLoad;
    auto& bugsFix = manager("BugsFix").AddComponent<BugsFix>();
    // Designated initializers have to follow the order in which SceneManagers declares its
    // members, or the compiler rejects them. A new manager therefore needs a member there and a
    // line at the matching place here.
    return SceneManagers{
        .main = main,
        .uiManager = uiManager,
        .converter = converter,
        .saveLoad = saveLoad,
        .playCloudDataManager = playCloudDataManager,
        .prestige = prestige,
        .skillsManager = skillsManager,
        .ballData = ballData,
        .powerMap = powerMap,
        .cards = cards,
        .perks = perks,
        .boosts = boosts,
        .tickets = tickets,
        .levelsPerSecond = levelsPerSecond,
        .selectBallsSkin = selectBallsSkin,
        .blackHoleController = blackHoleController,
        .missions = missions,
        .pass = pass,
        .achievements = achievements,
        .challenge = challenge,
        .dailyGift = dailyGift,
        .ads = ads,
        .notifications = notifications,
        .analytics = analytics,
        .backendMisc = backendMisc,
        .tournamentManager = tournamentManager,
        .skillPointsStore = skillPointsStore,
        .inGameNotifications = inGameNotifications,
        .calculatePercentageDamage = calculatePercentageDamage,
        .email = email,
        .showVisualEffects = showVisualEffects,
        .friendBonusPanel = friendBonusPanel,
        .splashManager = splashManager,
        .brickAnimation = brickAnimation,
        .sounds = sounds,
        .music = music,
        .bugsFix = bugsFix,
    };
}

// All the managers in the bundle exist when this runs, so pairs can point at each other, as main
// and uiManager or backendMisc and tournamentManager do. The order of the pointer assignments does
// not matter, since none of them reads a pointer stored by another. Run it once per set of
// managers, because the skin lists near the end grow with each run.
void WireManagers(const SceneManagers& managers, OutsideServices& services,
                  const PlayfieldObjects& playfield) {
    Main& main = managers.main;
    UIManager& uiManager = managers.uiManager;
    Converter& converter = managers.converter;
    SaveLoad& saveLoad = managers.saveLoad;
    Prestige& prestige = managers.prestige;
    SkillsManager& skillsManager = managers.skillsManager;
    BallData& ballData = managers.ballData;
    PowerMap& powerMap = managers.powerMap;
    Cards& cards = managers.cards;
    Perks& perks = managers.perks;
    Boosts& boosts = managers.boosts;
    Tickets& tickets = managers.tickets;
    LevelsPerSecond& levelsPerSecond = managers.levelsPerSecond;
    SelectBallsSkin& selectBallsSkin = managers.selectBallsSkin;
    BlackHoleController& blackHoleController = managers.blackHoleController;
    Missions& missions = managers.missions;
    Pass& pass = managers.pass;
    Achievements& achievements = managers.achievements;
    Challenge& challenge = managers.challenge;
    DailyGift& dailyGift = managers.dailyGift;
    Ads& ads = managers.ads;
    Notifications& notifications = managers.notifications;
    AnalyticsEvents& analytics = managers.analytics;
    BackendMisc& backendMisc = managers.backendMisc;
    TournamentManager& tournamentManager = managers.tournamentManager;
    Email& email = managers.email;
    ShowVisualEffects& showVisualEffects = managers.showVisualEffects;
    FriendBonusPanel& friendBonusPanel = managers.friendBonusPanel;
    BrickAnimation& brickAnimation = managers.brickAnimation;
    Sounds& sounds = managers.sounds;
    BugsFix& bugsFix = managers.bugsFix;

    // Outside services.
    backendMisc.backendClient = &services.Backend();
    ads.adsClient = &services.Ads();
    analytics.analyticsClient = &services.Analytics();
    notifications.notificationsClient = &services.Notifications();

    // The game state's scene references.
    main.uiManager = &uiManager;
    // main gets its references in two places: most follow here, while bugsFix, ballData,
    // selectBallsSkin, brickAnimation, levelsPerSecond and blackHoleController come near the end
    // of the function. main.stages is set in neither, though WireSaveLoad reads it.
    main.saveLoad = &saveLoad;
    main.cards = &cards;
    main.prestige = &prestige;
    main.dailyGift = &dailyGift;
    main.boosts = &boosts;
    main.sounds = &sounds;
    main.notifications = &notifications;
    main.perks = &perks;
    main.challenge = &challenge;
    main.ads = &ads;
    main.tournamentManager = &tournamentManager;
    main.skillManager = &skillsManager;
    main.achievements = &achievements;
    main.missions = &missions;
    main.pass = &pass;
    main.email = &email;
    main.showVisualEffects = &showVisualEffects;
    main.powerMap = &powerMap;
    main.BottomGradient = playfield.bottomGradient;
    main.LaserShooter = playfield.laserShooter;
    main.TopGradient = playfield.topGradient;
    main.TopWall = playfield.topWall;
    main.BottomWall = playfield.bottomWall;
    main.wallLeft = playfield.wallLeft;
    main.wallRight = playfield.wallRight;
    main.lowerLeftCorner = playfield.lowerLeftCorner;
    main.lowerRightCorner = playfield.lowerRightCorner;
    // Unlike the lines above, this one goes through the pointer: main gets the spawn point's
    // transform and not the object. playfield.spawnPoint must be set before this call, since a
    // null one would be dereferenced here.
    main.spawnPoint = &playfield.spawnPoint->GetTransform();
    // assign replaces the whole content with kCashPerSecWindows zeros, so the array has its full
    // length before an entry is used, whatever it held. A window count of 4 would give {0, 0, 0,
    // 0}.
    main.cashPerSecArray.assign(values::kCashPerSecWindows, 0.0);

    // The managers' references to each other.
    uiManager.main = &main;
    uiManager.ballData = &ballData;
    uiManager.sounds = &sounds;
    uiManager.perks = &perks;
    uiManager.prestige = &prestige;
    cards.main = &main;
    cards.uiManager = &uiManager;
    cards.sounds = &sounds;
    converter.uiManager = &uiManager;
    ballData.main = &main;
    ballData.prestige = &prestige;
    // Each row says by its kind where its colour goes, so the order of kBallKindColors does not
    // matter: a row whose kind has the value 3 fills entry 3. A kind without a row keeps the
    // colours BallData already has, and if two rows name one kind, the later one wins.
    for (const BallKindColor& kindColor : kBallKindColors) {
        ballData.ballColor[static_cast<std::size_t>(kindColor.kind)] = kindColor.base;
        ballData.gradientStartColor[static_cast<std::size_t>(kindColor.kind)] = kindColor.base;
    }
    // One end colour serves all kinds; only the start of the gradient differs. A gradient thus
    // runs from the kind's base colour to this one.
    ballData.gradientEndColor = values::kBallTrailEndColor;
    ballData.assassinBallSprite = values::kAssassinBallSprite;
    // Only this kind gets a collider radius here; the other entries keep the values BallData has.
    ballData.ballColliderRadius[kMiniScatterBall] = values::kMiniScatterBallColliderRadius;
    showVisualEffects.skillsManager = &skillsManager;
    friendBonusPanel.main = &main;
    friendBonusPanel.skillsManager = &skillsManager;
    boosts.main = &main;
    ads.main = &main;
    ads.boosts = &boosts;
    ads.uiManager = &uiManager;
    ads.prestige = &prestige;
    missions.prestige = &prestige;
    missions.tournament = &tournamentManager;
    pass.main = &main;
    pass.missions = &missions;
    pass.tournamentManager = &tournamentManager;
    pass.prestige = &prestige;
    pass.tickets = &tickets;
    pass.powerMap = &powerMap;
    pass.cards = &cards;
    pass.challenge = &challenge;
    pass.ballData = &ballData;
    // The member is spelled uIManager in Pass and SaveLoad, but uiManager in the other managers
    // wired in this file.
    pass.uIManager = &uiManager;
    pass.sounds = &sounds;
    missions.cards = &cards;
    missions.ballData = &ballData;
    missions.challenge = &challenge;
    missions.dailyGift = &dailyGift;
    missions.uiManager = &uiManager;
    missions.sounds = &sounds;
    missions.skillsManager = &skillsManager;
    backendMisc.main = &main;
    backendMisc.ads = &ads;
    backendMisc.powerMap = &powerMap;
    backendMisc.tournamentManager = &tournamentManager;
    tournamentManager.backendMisc = &backendMisc;
    tournamentManager.sounds = &sounds;
    tournamentManager.main = &main;
    tournamentManager.prestige = &prestige;
    tournamentManager.challenge = &challenge;
    tournamentManager.saveLoad = &saveLoad;
    tournamentManager.skillsManager = &skillsManager;
    tournamentManager.uiManager = &uiManager;
    notifications.main = &main;
    notifications.challenge = &challenge;
    bugsFix.skillsManager = &skillsManager;
    bugsFix.main = &main;
    bugsFix.missions = &missions;
    bugsFix.prestige = &prestige;
    bugsFix.ballData = &ballData;
    bugsFix.tickets = &tickets;
    main.bugsFix = &bugsFix;
    main.ballData = &ballData;
    main.selectBallsSkin = &selectBallsSkin;
    selectBallsSkin.cards = &cards;
    selectBallsSkin.sounds = &sounds;
    // Lists the picture names of each kind's skins in skin order, so that, starting from an empty
    // list, a skin's number is also the place of its picture.
    for (int kind = 0; kind < static_cast<int>(SelectBallsSkin::kKinds); ++kind) {
        SelectBallsSkin::SkinPictures& pictures = selectBallsSkin.GetBallSkins(kind);
        // Picture names have the form ball/kind/skin, counted from 0. With a count of 3, kind 2
        // gets ball/2/0, ball/2/1 and ball/2/2; with a count of 0 nothing is added.
        // kBallSkinCounts needs an entry for each kind below kKinds.
        for (int skin = 0; skin < values::kBallSkinCounts[static_cast<std::size_t>(kind)]; ++skin) {
            // The name is appended without clearing the list first, so a second run on the same
            // managers would list each skin twice.
            pictures.push_back("ball/" + std::to_string(kind) + "/" + std::to_string(skin));
        }
    }
    main.brickAnimation = &brickAnimation;
    main.levelsPerSecond = &levelsPerSecond;
    main.blackHoleController = &blackHoleController;
}

// This is a pass of its own because of main.stages: the managers it links already exist after
// BuildManagers, but the stage builder does not come from there. It writes to the save manager
// only and changes no other manager.
void WireSaveLoad(const SceneManagers& managers) {
    Main& main = managers.main;
    UIManager& uiManager = managers.uiManager;
    SaveLoad& saveLoad = managers.saveLoad;
    Prestige& prestige = managers.prestige;
    BallData& ballData = managers.ballData;
    PowerMap& powerMap = managers.powerMap;
    Cards& cards = managers.cards;
    Perks& perks = managers.perks;
    Boosts& boosts = managers.boosts;
    Tickets& tickets = managers.tickets;
    Missions& missions = managers.missions;
    Pass& pass = managers.pass;
    Challenge& challenge = managers.challenge;
    DailyGift& dailyGift = managers.dailyGift;
    Ads& ads = managers.ads;
    Notifications& notifications = managers.notifications;
    BackendMisc& backendMisc = managers.backendMisc;
    TournamentManager& tournamentManager = managers.tournamentManager;
    Email& email = managers.email;
    Sounds& sounds = managers.sounds;
    Music& music = managers.music;

    saveLoad.main = &main;
    // Copies the value main.stages has at this moment. If the builder were put into main only
    // afterwards, saveLoad would keep the old value, so main.stages has to be set before this line
    // runs.
    saveLoad.stages = main.stages;
    saveLoad.uIManager = &uiManager;
    saveLoad.ballData = &ballData;
    saveLoad.cards = &cards;
    saveLoad.boosts = &boosts;
    saveLoad.prestige = &prestige;
    saveLoad.music = &music;
    saveLoad.sounds = &sounds;
    saveLoad.dailyGift = &dailyGift;
    saveLoad.notifications = &notifications;
    saveLoad.perks = &perks;
    saveLoad.challenge = &challenge;
    saveLoad.ads = &ads;
    saveLoad.backendMisc = &backendMisc;
    saveLoad.tournamentManager = &tournamentManager;
    saveLoad.missions = &missions;
    saveLoad.tickets = &tickets;
    saveLoad.pass = &pass;
    saveLoad.powerMap = &powerMap;
    // Managers without a line here, such as skillsManager and achievements, can be reached through
    // main, which got its pointers to them in WireManagers. One that the save manager should
    // address directly needs a member in SaveLoad and a line in this list.
    saveLoad.email = &email;
}

}  // namespace game::manager_wiring
