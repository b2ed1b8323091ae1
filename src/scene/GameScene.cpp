/*
 * Assembles the whole scene in one pass by calling each area's builder in turn. The set of
 * managers made near the start is handed to every later step, so it is the thread that ties the
 * areas together. The playfield's objects and the interface canvas travel the same way, but only
 * to the steps that take them.
 */
#include "scene/GameScene.h"

#include "engine/GameObject.h"
#include "scene/BallPanels.h"
#include "scene/PlayfieldObjects.h"
#include "scene/SceneManagers.h"
#include "scene/boostpanels.h"
#include "scene/cardpanels.h"
#include "scene/challengepanels.h"
#include "scene/effects.h"
#include "scene/helpobjects.h"
#include "scene/hud.h"
#include "scene/managerwiring.h"
#include "scene/missionpanels.h"
#include "scene/noticewindows.h"
#include "scene/perkpanels.h"
#include "scene/playfieldarea.h"
#include "scene/prestigepanels.h"
#include "scene/tournamentnamewindow.h"
#include "scene/tournamentpanels.h"

namespace game {

// The order of the steps is the order in which the scene's objects are made, which the searches over the
// scene (in creation order) and the seeded play follow.
void GameScene::Build(engine::Scene& scene, OutsideServices& services) {
    // Needs nothing but the scene, and its result must be kept until the effects overlays near the
    // end.
    const PlayfieldObjects playfield = playfield_area::BuildPlayfield(scene);
    const SceneManagers managers = manager_wiring::BuildManagers(scene, services);
    // Connects managers, services and playfield before any builder below receives the managers.
    manager_wiring::WireManagers(managers, services, playfield);
    playfield_area::BuildStagesAndPools(scene, managers);
    effects::BuildBallEffects(scene, managers);
    // Must run before each step that takes the canvas, from the boost panels to the challenge
    // panels.
    engine::GameObject& canvas = hud::BuildInterface(scene, managers);
    BallPanels::Build(scene, managers);
    card_panels::Build(scene, managers);
    boost_panels::Build(scene, canvas, managers);
    hud::BuildBottomBar(scene, canvas, managers);
    perk_panels::Build(scene, canvas, managers);
    help_objects::Build(scene, canvas, managers);
    hud::BuildTapCircle(scene, managers);
    hud::BuildBuyMultiplier(scene, canvas, managers);
    hud::BuildIdlePanel(scene, managers);
    notice_windows::Build(scene, managers);
    prestige_panels::Build(scene, managers);
    tournament_panels::Build(scene, managers);
    tournament_name_window::Build(scene, managers);
    mission_panels::Build(scene, canvas, managers);
    challenge_panels::Build(scene, canvas, managers);
    effects::BuildPoolsAndOverlays(scene, managers, playfield);
    // Comes last, once every builder has run with these managers.
    manager_wiring::WireSaveLoad(managers);
}

}  // namespace game
