// TournamentManager: the twice-weekly tournaments in four leagues: whether the player is in one, the
// joined tournament's saved state, withdrawing, and the window that tells the player the device clock was
// moved back. One per scene, recreated by every reload; reached through the static `instance` or a scene
// reference. `tournamentEndTime` and `lastTimeJoinedDate` are UTC date-times.
#pragma once

#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/Event.h"
#include "engine/Ref.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace sdk {
class RealtimeDbConnection;
}

namespace game {

class BackendMisc;
class Sounds;
class Window;

class TournamentManager : public engine::ComponentOf<TournamentManager> {
public:
    static constexpr int kRetiredDescriptionTerm = 257;

    // The scene's tournament manager; dead after the scene that made it was reloaded.
    inline static engine::Ref<TournamentManager> instance;

    TournamentManager() = default;
    // A copy (an instantiated template) starts without the load subscription.
    TournamentManager(const TournamentManager& other) = default;

    // Creation handler: records `instance` and subscribes AfterLoad to the save manager's OnLoad.
    void Awake() override;
    // Runs once per scene, after the first load: unsubscribes itself from OnLoad.
    void AfterLoad();

    // Withdraws the player from the running tournament: click sound; then, only while the player is in a
    // tournament, has a name and the realtime database is connected, hides the confirmation, shows the
    // withdrawn text in red, records the joined opening as retired and makes the retire button unclickable.
    void Retire();
    // The name shown and sent for the player: the chosen name unless support banned it, else the backend
    // account id; "" when there is neither.
    std::string GetPlayerName() const;

    // Scene references.
    BackendMisc* backendMisc = nullptr;
    Sounds* sounds = nullptr;
    // The realtime database's root once its client has started; null until then.
    sdk::RealtimeDbConnection* reference = nullptr;
    Window* clockCheatPanel = nullptr;  // tells the player the device clock was moved back
    engine::GameObject* retireConfirmPanel = nullptr;
    engine::Text* tournamentProgressDescriptionText = nullptr;
    engine::Button* retireButton = nullptr;

    // Saved state.
    bool tournamentPlay = false;  // the player is in a tournament; saved as tournamentPlaying
    std::string tournamentID;
    std::string joinedGlobalID;
    std::string retiredID;
    std::optional<std::string> username = std::string();  // absent differs from ""
    int leagueID = 0;                                     // 0 Copper, 1 Silver, 2 Gold, 3 Platinum
    int myRank = -1;                                      // saved as tournamentRank; -1 none yet
    int tournamentsJoined = 0;
    int bestTournamentRank = 0;  // best final rank ever; 0 none
    int highestRankThisTournament = -1;
    engine::DateTime tournamentEndTime;
    engine::DateTime lastTimeJoinedDate;
    bool nameChangedFirstTimeBool = false;
    bool bannedFromChangingName = false;
    bool prizeAvailableNotClaimed = false;

private:
    engine::Connection loadSubscription_;  // OnLoad of the save manager
};

}  // namespace game
