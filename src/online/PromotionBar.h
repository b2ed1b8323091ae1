// PromotionBar: the divider row of a standings list that marks where promotion or demotion begins. Set
// writes "To be promoted to " or "To be demoted to " with the next league's name, shows the matching
// sprite and colour and turns the two arrows (up for a promotion, down for a demotion). The row finds its
// text, image and arrows among its children by name when it wakes, so copies fill their own. Owned by
// its GameObject.
#pragma once

#include <string>

#include "engine/Color.h"
#include "engine/Component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class PromotionBar : public engine::ComponentOf<PromotionBar> {
public:
    enum class Type { Promotion = 0, Demotion = 1 };

    static constexpr const char* kTextChild = "PromotionText";
    static constexpr const char* kImageChild = "PromotionImage";
    static constexpr const char* kLeftArrowChild = "LeftArrow";
    static constexpr const char* kRightArrowChild = "RightArrow";

    void Awake() override;
    // Fills the row for the player's league; a type other than the two changes nothing.
    void Set(int leagueID, Type type);
    static std::string GetLeagueName(int leagueID);

    engine::Text* promotionText = nullptr;
    engine::Image* promotionImage = nullptr;
    engine::Image* leftArrow = nullptr;
    engine::Image* rightArrow = nullptr;
    std::string promotionSprite;
    std::string demotionSprite;
    engine::Color promotionColor = engine::Color::White();
    engine::Color demotionColor = engine::Color::White();
};

}  // namespace game
