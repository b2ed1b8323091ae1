// CloseAll on the real scene: one table of which panels are open before a call and which are still open
// after it. The ball panels are the scene's own; the ad windows, the store and the pack adverts, which the
// scene does not hold yet, are plain stand-in windows. The mega-cash-ball panel stands on the mega cash
// ball, so hiding the ball hides it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

#include "collection/Boosts.h"
#include "collection/Cards.h"
#include "collection/Perks.h"
#include "core/Main.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "goals/Challenge.h"
#include "goals/Missions.h"
#include "online/TournamentManager.h"
#include "progression/Prestige.h"
#include "support/GameSceneFixture.h"
#include "ui/UIManager.h"
#include "ui/Window.h"

namespace game {
namespace {

// What CloseAll is checked against. Most enumerators stand for a Window; AdRewardClaim and
// MegaCashBall stand for plain objects and are handled apart in WindowOf, Open and IsOpen. Names
// sorts by the declaration order, so moving an enumerator changes the order of the printed names
// but no result.
enum class Panel {
    BallUpgrade,
    BallDetail,
    ChooseBall,
    AdBoost,
    AdReward,
    AdRewardClaim,  // the ad-reward window's claim object: its reward waits to be claimed
    MegaCashBall,
    Store,
    StarterPackAd,
    EpicPackAd,
    PrestigePackAd,
    Idle,
    ShieldBrick,
    Tip,
    Card,
    CardDetail,
    MasteryInfo,
    NotEnoughGems,
    Boost,
    Prestige,
    PrestigeReward,
    PrestigeDetail,
    PrestigeAreYouSure,
    DoublePrestige,
    PrestigeBadgeInfo,
    Perk,
    ChallengeStart,
    ChallengeProgress,
    Missions,
    Tournament,
};

// Kept by hand in step with the enum. A panel missing here is neither closed between cases nor
// reported by OpenPanels, so a case that opens it fails its check before the call.
constexpr Panel kAllPanels[] = {Panel::BallUpgrade,
                                Panel::BallDetail,
                                Panel::ChooseBall,
                                Panel::AdBoost,
                                Panel::AdReward,
                                Panel::AdRewardClaim,
                                Panel::MegaCashBall,
                                Panel::Store,
                                Panel::StarterPackAd,
                                Panel::EpicPackAd,
                                Panel::PrestigePackAd,
                                Panel::Idle,
                                Panel::ShieldBrick,
                                Panel::Tip,
                                Panel::Card,
                                Panel::CardDetail,
                                Panel::MasteryInfo,
                                Panel::NotEnoughGems,
                                Panel::Boost,
                                Panel::Prestige,
                                Panel::PrestigeReward,
                                Panel::PrestigeDetail,
                                Panel::PrestigeAreYouSure,
                                Panel::DoublePrestige,
                                Panel::PrestigeBadgeInfo,
                                Panel::Perk,
                                Panel::ChallengeStart,
                                Panel::ChallengeProgress,
                                Panel::Missions,
                                Panel::Tournament};

// The checks compare these texts as well as print them, so two panels must not share one: a mix-up
// between them would pass.
const char* Name(Panel panel) {
    // There is no default label, so a compiler that checks switches over enums can point at an
    // enumerator without a text.
    switch (panel) {
        case Panel::BallUpgrade:
            return "ball upgrade";
        case Panel::BallDetail:
            return "ball detail";
        case Panel::ChooseBall:
            return "choose ball";
        case Panel::AdBoost:
            return "ad boost";
        case Panel::AdReward:
            return "ad reward";
        case Panel::AdRewardClaim:
            return "ad reward claim";
        case Panel::MegaCashBall:
            return "mega cash ball";
        case Panel::Store:
            return "store";
        case Panel::StarterPackAd:
            return "starter pack advert";
        case Panel::EpicPackAd:
            return "epic pack advert";
        case Panel::PrestigePackAd:
            return "prestige pack advert";
        case Panel::Idle:
            return "offline earnings";
        case Panel::ShieldBrick:
            return "shield brick";
        case Panel::Tip:
            return "tip";
        case Panel::Card:
            return "card window";
        case Panel::CardDetail:
            return "card detail";
        case Panel::MasteryInfo:
            return "mastery information";
        case Panel::NotEnoughGems:
            return "not enough gems";
        case Panel::Boost:
            return "boost window";
        case Panel::Prestige:
            return "prestige window";
        case Panel::PrestigeReward:
            return "badge choice";
        case Panel::PrestigeDetail:
            return "prestige detail";
        case Panel::PrestigeAreYouSure:
            return "prestige are-you-sure";
        case Panel::DoublePrestige:
            return "double prestige";
        case Panel::PrestigeBadgeInfo:
            return "badge information";
        case Panel::Perk:
            return "perk window";
        case Panel::ChallengeStart:
            return "challenge start window";
        case Panel::ChallengeProgress:
            return "challenge progress window";
        case Panel::Missions:
            return "missions window";
        case Panel::Tournament:
            return "tournament window";
    }
    return "?";
}

// The panels' names in one order, whatever the order given.
std::string Names(std::vector<Panel> panels) {
    // The vector is a copy, so sorting leaves the caller's list alone. Duplicates are kept: a
    // panel written twice in a case would not match OpenPanels, which lists it once.
    std::sort(panels.begin(), panels.end());
    std::string names;
    for (Panel panel : panels) {
        // No separator goes before the first name: Perk and Card give "{card window, perk
        // window}", and an empty list gives "{}".
        names += names.empty() ? "" : ", ";
        names += Name(panel);
    }
    return "{" + names + "}";
}

// Fills the gaps of the real scene in SetUp, then lets the test treat windows, flags and plain
// objects alike through a Panel value: Open sets the state, and IsOpen and OpenPanels read it
// back.
class UIManagerClosingTest : public testsupport::GameSceneFixture {
protected:
    void SetUp() override {
        RunFrames(1);  // the first frame starts a new game
        Main& main = GetMain();
        Boosts& boosts = *main.boosts;
        boosts.adBoostPanel = &StandIn("AdBoostPanel");
        boosts.adRewardPanel = &StandIn("AdRewardPanel");
        boosts.adRewardClaimObject =
            &GetScene().CreateObject("AdRewardClaim", &boosts.adRewardPanel->GetGameObject());
        // An active claim object means a waiting reward, so it stays off until a case asks for it.
        boosts.adRewardClaimObject->SetActive(false);
        UIManager& ui = Ui();
        ui.storePanel = &StandIn("StorePanel");
        ui.starterPackAdPanel = &StandIn("StarterPackAdPanel");
        ui.epicPackAdPanel = &StandIn("EpicPackAdPanel");
        ui.prestigePackAdPanel = &StandIn("PrestigePackAdPanel");

        // The number stored in Main and the ballObject entry taken below have to name the same
        // ball, here 0.
        main.megaCashBallInt = 0;
        megaCashBall = main.ballObject[0];
        // Hidden from the start, so the panel created under it is not active in the hierarchy
        // until Open shows the ball.
        megaCashBall->SetActive(false);
        ui.megaCashBallPanel = &GetScene().CreateObject("MegaCashBallPanel", megaCashBall);
    }

    UIManager& Ui() { return *GetMain().uiManager; }

    Window& StandIn(const char* name) { return GetScene().CreateObject(name).AddComponent<Window>(); }

    Window* WindowOf(Panel panel) {
        UIManager& ui = Ui();
        Boosts& boosts = *GetMain().boosts;
        switch (panel) {
            case Panel::BallUpgrade:
                return ui.ballUpgradePanel;
            case Panel::BallDetail:
                return ui.ballDetailPanel;
            case Panel::ChooseBall:
                return ui.chooseBallPanel;
            case Panel::AdBoost:
                return boosts.adBoostPanel;
            case Panel::AdReward:
                return boosts.adRewardPanel;
            case Panel::Store:
                return ui.storePanel;
            case Panel::StarterPackAd:
                return ui.starterPackAdPanel;
            case Panel::EpicPackAd:
                return ui.epicPackAdPanel;
            case Panel::PrestigePackAd:
                return ui.prestigePackAdPanel;
            case Panel::Idle:
                return ui.idlePanel;
            case Panel::ShieldBrick:
                return ui.shieldBrickPanel;
            case Panel::Tip:
                return ui.tipPanel;
            case Panel::Card:
                return ui.cardPanel;
            case Panel::CardDetail:
                return GetMain().cards->cardDetailPanel;
            case Panel::MasteryInfo:
                return ui.MasteryMoreInfo;
            case Panel::NotEnoughGems:
                return ui.notEnoughGemsPanel;
            case Panel::Boost:
                return boosts.boostPanel;
            case Panel::Prestige:
                return ui.prestige->prestigePanel;
            case Panel::PrestigeReward:
                return ui.prestige->prestigeRewardPanel;
            case Panel::PrestigeDetail:
                return ui.prestige->prestigeDetailPanel;
            case Panel::PrestigeAreYouSure:
                return ui.prestige->prestigeAreYouSurePanel;
            case Panel::DoublePrestige:
                return ui.prestige->doublePrestigePanel;
            case Panel::PrestigeBadgeInfo:
                return ui.prestige->prestigeBadgeInfoPanel;
            case Panel::Perk:
                return GetMain().perks->perkPanel;
            case Panel::ChallengeStart:
                return GetMain().challenge->challengeStartPanel;
            case Panel::ChallengeProgress:
                return GetMain().challenge->challengeProgressPanel;
            case Panel::Missions:
                return GetMain().missions->MissionsPanel;
            case Panel::Tournament:
                return GetMain().tournamentManager->tournamentPanel;
            // These two have no Window. Open and IsOpen deal with them before calling this method,
            // and the reset loop in the test checks for null.
            case Panel::AdRewardClaim:
            case Panel::MegaCashBall:
                return nullptr;
        }
        return nullptr;
    }

    // Opens the window itself instead of going through the game's own opening methods, so a case
    // can ask for a combination directly. It returns void because ASSERT_NE can only be used in
    // such a function.
    void Open(Panel panel) {
        switch (panel) {
            case Panel::AdRewardClaim:
                // Switches on the claim alone. A case has to list AdReward too, or IsOpen will not
                // count it.
                GetMain().boosts->adRewardClaimObject->SetActive(true);
                return;
            case Panel::MegaCashBall:
                megaCashBall->SetActive(true);
                return;
            // The flag is set and the window opened as well, hence break and not return: IsOpen
            // goes by the flag, while the reset loop goes by the window.
            case Panel::ChallengeStart:
                GetMain().challenge->challengeStartPanelOpen = true;
                break;
            case Panel::ChallengeProgress:
                GetMain().challenge->challengeProgressPanelOpen = true;
                break;
            default:
                break;
        }
        Window* window = WindowOf(panel);
        ASSERT_NE(window, nullptr) << Name(panel);
        window->Open();
    }

    bool IsOpen(Panel panel) {
        switch (panel) {
            case Panel::AdRewardClaim:
                // Calls itself once, for AdReward, which ends in the default case. An active claim
                // under a closed window does not count, so closing the window takes both off the
                // list.
                return IsOpen(Panel::AdReward) && GetMain().boosts->adRewardClaimObject->ActiveSelf();
            case Panel::MegaCashBall:
                // ActiveInHierarchy and not ActiveSelf, since hiding the parent ball leaves the
                // panel's own switch as it was.
                return Ui().megaCashBallPanel->ActiveInHierarchy();
            // The challenge windows count as open by their owner's flags.
            case Panel::ChallengeStart:
                return GetMain().challenge->challengeStartPanelOpen;
            case Panel::ChallengeProgress:
                return GetMain().challenge->challengeProgressPanelOpen;
            default:
                // There is no null check: the panels without a window have cases above, and a new
                // one of that kind would need its own.
                return WindowOf(panel)->IsOpen();
        }
    }

    // Lists the open panels in the order of kAllPanels. The test takes this snapshot after the
    // reset, after the opening and after the call.
    std::vector<Panel> OpenPanels() {
        std::vector<Panel> open;
        for (Panel panel : kAllPanels) {
            if (IsOpen(panel)) {
                open.push_back(panel);
            }
        }
        return open;
    }

    engine::GameObject* megaCashBall = nullptr;
};

// One row of the table. The panels in before are opened in the order written; after must name
// everything still open, not just the panels of interest, because the whole set is compared.
struct ClosingCase {
    const char* what;
    std::vector<Panel> before;
    std::vector<Panel> after;
};

// A call is expected to close one layer in each of two groups, and the missions window besides.
// With missions, upgrade panel, ball detail, boost and prestige open, the detail goes from the
// first group and boost from the second, which leaves the upgrade panel and the prestige window. A
// layer can be several windows: the prestige detail goes together with its two dialogs, while the
// badge information stays.
TEST_F(UIManagerClosingTest, OneCallClosesTheTopLayerOfEachGroup) {
    using P = Panel;
    // The rows with two panels of the second group form a chain: boost, prestige, perk, challenge
    // start, challenge progress, store, starter pack, epic pack, prestige pack, tournament. Each
    // link has its own row, so swapping two neighbours in the closing order fails the row for that
    // pair.
    const ClosingCase cases[] = {
        {"nothing open: nothing happens", {}, {}},
        {"the upgrade panel alone closes", {P::BallUpgrade}, {}},
        {"the detail panel closes over the upgrade panel", {P::BallUpgrade, P::BallDetail}, {P::BallUpgrade}},
        {"the detail panel goes before the choose-ball panel",
         {P::BallUpgrade, P::BallDetail, P::ChooseBall},
         {P::BallUpgrade, P::ChooseBall}},
        {"the choose-ball panel closes over the upgrade panel",
         {P::BallUpgrade, P::ChooseBall},
         {P::BallUpgrade}},
        {"the ad-boost window closes over the upgrade panel", {P::BallUpgrade, P::AdBoost}, {P::BallUpgrade}},
        {"the ad-boost window goes before the ad-reward window over the upgrade panel",
         {P::BallUpgrade, P::AdBoost, P::AdReward},
         {P::BallUpgrade, P::AdReward}},
        {"the ad-reward window without a claim closes over the upgrade panel",
         {P::BallUpgrade, P::ChooseBall, P::AdReward},
         {P::BallUpgrade, P::ChooseBall}},
        {"a reward waiting to be claimed keeps its window; the upgrade panel under it closes",
         {P::BallUpgrade, P::AdReward, P::AdRewardClaim},
         {P::AdReward, P::AdRewardClaim}},
        {"a reward waiting to be claimed keeps its window; the choose-ball panel closes instead",
         {P::BallUpgrade, P::ChooseBall, P::AdReward, P::AdRewardClaim},
         {P::BallUpgrade, P::AdReward, P::AdRewardClaim}},
        {"a reward waiting to be claimed keeps its window on its own",
         {P::AdReward, P::AdRewardClaim},
         {P::AdReward, P::AdRewardClaim}},
        {"the ad-reward window without a claim closes", {P::AdReward}, {}},
        {"the ad-boost window goes before the ad-reward window", {P::AdBoost, P::AdReward}, {P::AdReward}},
        {"the mega-cash-ball panel goes before the ad windows", {P::MegaCashBall, P::AdBoost}, {P::AdBoost}},
        {"the store goes before the starter-pack advert", {P::Store, P::StarterPackAd}, {P::StarterPackAd}},
        {"the starter-pack advert goes before the epic-pack advert",
         {P::StarterPackAd, P::EpicPackAd},
         {P::EpicPackAd}},
        {"the epic-pack advert goes before the prestige-pack advert",
         {P::EpicPackAd, P::PrestigePackAd},
         {P::PrestigePackAd}},
        {"the prestige-pack advert closes", {P::PrestigePackAd}, {}},
        {"the prestige-pack advert goes before the tournament window",
         {P::PrestigePackAd, P::Tournament},
         {P::Tournament}},
        {"one layer of each group in one call", {P::BallUpgrade, P::BallDetail, P::Store}, {P::BallUpgrade}},
        {"a waiting reward blocks nothing of the other group",
         {P::AdReward, P::AdRewardClaim, P::EpicPackAd},
         {P::AdReward, P::AdRewardClaim}},
        {"the card detail closes over the card window", {P::Card, P::CardDetail}, {P::Card}},
        {"the mastery information goes before the card detail",
         {P::Card, P::CardDetail, P::MasteryInfo},
         {P::Card, P::CardDetail}},
        {"the not-enough-gems panel closes over the card window", {P::Card, P::NotEnoughGems}, {P::Card}},
        {"the card window alone closes", {P::Card}, {}},
        {"the upgrade panel's detail goes before the card window; the card window stays",
         {P::BallUpgrade, P::BallDetail, P::Card},
         {P::BallUpgrade, P::Card}},
        {"the not-enough-gems panel closes in the second group without the card window",
         {P::NotEnoughGems, P::PrestigePackAd},
         {P::PrestigePackAd}},
        {"the boost window goes before the store", {P::Boost, P::Store}, {P::Store}},
        {"the boost window goes before the prestige window", {P::Boost, P::Prestige}, {P::Prestige}},
        {"the badge choice closes over the prestige window",
         {P::Prestige, P::PrestigeReward, P::PrestigeDetail},
         {P::Prestige, P::PrestigeDetail}},
        {"the prestige detail goes with both its dialogs in one call",
         {P::Prestige, P::PrestigeDetail, P::PrestigeAreYouSure, P::DoublePrestige, P::PrestigeBadgeInfo},
         {P::Prestige, P::PrestigeBadgeInfo}},
        {"the badge information closes over the prestige window",
         {P::Prestige, P::PrestigeBadgeInfo},
         {P::Prestige}},
        {"the prestige window alone closes", {P::Prestige}, {}},
        {"the prestige window goes before the perk window", {P::Prestige, P::Perk}, {P::Perk}},
        {"the perk window goes before the store", {P::Perk, P::Store}, {P::Store}},
        {"a card window and a perk window close in one call, one per group", {P::Card, P::Perk}, {}},
        {"the perk window goes before the challenge start window",
         {P::Perk, P::ChallengeStart},
         {P::ChallengeStart}},
        {"the challenge start window goes before the progress window",
         {P::ChallengeStart, P::ChallengeProgress},
         {P::ChallengeProgress}},
        {"the challenge progress window goes before the store", {P::ChallengeProgress, P::Store}, {P::Store}},
        {"the challenge progress window and the card window close in one call",
         {P::ChallengeProgress, P::Card},
         {}},
        {"the missions window is closed by every call", {P::Missions}, {}},
        {"the missions window is closed by every call, whatever else is open",
         {P::Missions, P::BallUpgrade, P::BallDetail, P::Boost, P::Prestige},
         {P::BallUpgrade, P::Prestige}},
        {"the offline-earnings, shield-brick and tip windows are no group's",
         {P::Idle, P::ShieldBrick, P::Tip},
         {P::Idle, P::ShieldBrick, P::Tip}},
    };
    // All cases share one scene and no frame runs between them, so the checks rely on state that
    // Open, Close and CloseAll change at once, not on the end of a closing animation.
    for (const ClosingCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Closes what the previous case left open; many rows end with open panels on purpose.
        for (Panel panel : kAllPanels) {
            if (Window* window = WindowOf(panel); window != nullptr && window->IsOpen()) {
                window->Close();
            }
        }
        // The loop above reaches only windows, so the claim, the challenge flags and the ball are
        // reset one by one. A leftover challenge flag alone would make its panel count as open.
        GetMain().boosts->adRewardClaimObject->SetActive(false);
        GetMain().challenge->challengeStartPanelOpen = false;
        GetMain().challenge->challengeProgressPanelOpen = false;
        megaCashBall->SetActive(false);
        // Stops the whole test if the reset failed, since later rows would start from a wrong
        // state.
        ASSERT_EQ(Names(OpenPanels()), "{}");
        for (Panel panel : c.before) {
            Open(panel);
        }
        // Checks the setup itself: if opening one panel closed another, or a claim was listed
        // without its window, the row would say nothing about CloseAll.
        ASSERT_EQ(Names(OpenPanels()), Names(c.before));

        Ui().CloseAll();
        // EXPECT lets the remaining rows run after a mismatch, which works because each row resets
        // the state first. Comparing texts makes a failure show the panels by name.
        EXPECT_EQ(Names(OpenPanels()), Names(c.after));
    }
}

}  // namespace
}  // namespace game
