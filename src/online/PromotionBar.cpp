/*
 * Turns a league ID and a direction into the text, sprite, colours and arrow angles of a divider
 * row. Awake collects the parts by child name and Set writes to those that were found, so Awake
 * has to come first. Set gets the neighbouring league's name from GetLeagueName.
 */
#include "online/PromotionBar.h"

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "online/rowlabels.h"

namespace game {
namespace {

constexpr float kPromotionArrowDegrees = 180.0f;
constexpr float kDemotionArrowDegrees = 0.0f;

}  // namespace

void PromotionBar::Awake() {
    const engine::GameObject& row = GetGameObject();
    promotionText = row_labels::ChildPart<engine::Text>(row, kTextChild);
    promotionImage = row_labels::ChildPart<engine::Image>(row, kImageChild);
    leftArrow = row_labels::ChildPart<engine::Image>(row, kLeftArrowChild);
    rightArrow = row_labels::ChildPart<engine::Image>(row, kRightArrowChild);
}

std::string PromotionBar::GetLeagueName(int leagueID) {
    static constexpr const char* kNames[] = {"Copper League", "Silver League", "Gold League",
                                             "Platinum League"};
    // Index 0 serves ID 0 and every ID outside 1 to 3, so the lookup stays within the four names
    // whatever is passed in.
    return kNames[leagueID >= 1 && leagueID <= 3 ? leagueID : 0];
}

void PromotionBar::Set(int leagueID, Type type) {
    const bool promotion = type == Type::Promotion;
    if (!promotion && type != Type::Demotion) {
        return;
    }
    // Demotion from league 2 asks for ID 1 and reads "To be demoted to Silver League".
    const std::string name = GetLeagueName(promotion ? leagueID + 1 : leagueID - 1);
    const engine::Color color = promotion ? promotionColor : demotionColor;
    if (promotionImage != nullptr) {
        promotionImage->sprite = promotion ? promotionSprite : demotionSprite;
    }
    if (promotionText != nullptr) {
        promotionText->color = color;
        promotionText->text = (promotion ? "To be promoted to " : "To be demoted to ") + name;
    }
    for (engine::Image* arrow : {leftArrow, rightArrow}) {
        if (arrow != nullptr) {
            arrow->color = color;
            arrow->GetGameObject().GetTransform().SetLocalRotationZ(promotion ? kPromotionArrowDegrees
                                                                              : kDemotionArrowDegrees);
        }
    }
}

}  // namespace game
