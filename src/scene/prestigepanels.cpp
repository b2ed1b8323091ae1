#include "scene/prestigepanels.h"

#include "core/BuyMultiplier.h"
#include "core/Main.h"
#include "engine/Scene.h"
#include "progression/Prestige.h"
#include "scene/SceneManagers.h"

namespace game::prestige_panels {

void Build(engine::Scene& scene, const SceneManagers& managers) {
    Prestige& prestige = managers.prestige;
    prestige.main = &managers.main;
    prestige.uIManager = &managers.uiManager;
    prestige.saveLoad = &managers.saveLoad;
    prestige.sounds = &managers.sounds;
    prestige.stages = managers.main.stages;
    prestige.perks = &managers.perks;
    prestige.cards = &managers.cards;
    prestige.buyMultiplier = scene.FindObjectOfType<BuyMultiplier>(true);
    prestige.missions = &managers.missions;
    prestige.pass = &managers.pass;
    prestige.skillsManager = &managers.skillsManager;
    prestige.challenge = &managers.challenge;
    prestige.tournamentManager = &managers.tournamentManager;
}

}  // namespace game::prestige_panels
