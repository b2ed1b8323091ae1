// BuyMultiplier: the buy-quantity selector of the ball panel. Its button shows the chosen quantity (x1, x5,
// x10 or Max) and opens a panel of the four options, which slides in from a closed anchor while its
// background fades in; a choice closes the panel, sets `buyMultiplier` of Main and refreshes the ball
// panel's quotes. The selector is shown only after the first prestige. One scene object; its references
// and sprites come from the scene. The slide and fade take 0.3 s of interface (unscaled) time.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Sequence.h"
#include "engine/Vector2.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class Main;
class Prestige;
class SaveLoad;
class UIManager;

class BuyMultiplier : public engine::ComponentOf<BuyMultiplier> {
public:
    static constexpr int kMaxQuantity = 10000;
    static constexpr float kAnimationSeconds = 0.3f;

    BuyMultiplier() = default;
    // A copy (an instantiated template) starts without a running animation or a load subscription.
    BuyMultiplier(const BuyMultiplier& other);

    // Scene references.
    Main* main = nullptr;
    UIManager* uiManager = nullptr;
    SaveLoad* saveLoad = nullptr;
    Prestige* prestige = nullptr;
    std::string normalButtonSprite;  // the selector button's sprite ids
    std::string activeButtonSprite;
    engine::Image* optionsBackground = nullptr;            // behind the options
    engine::RectTransform* optionsPanel = nullptr;         // the four option buttons
    engine::RectTransform* optionsClosedAnchor = nullptr;  // where the panel rests while closed
    engine::Button* selectedButton = nullptr;              // shows the choice and toggles the panel
    engine::Text* selectedText = nullptr;
    // The panel's open position, taken at creation.
    engine::Vector2 defaultPosition;
    bool open = false;
    // The running open or close animation, or none.
    engine::Sequence _animSequence;

    // Creation: takes the open position, parks the panel at the closed anchor with the background clear,
    // and subscribes AfterLoad to the save manager's OnLoad.
    void Awake() override;

    void Selectx1();
    void Selectx5();
    void Selectx10();
    void SelectMax();
    // Closes the options, sets the buy quantity and refreshes the ball panel.
    void Select(int value);
    void OptionsPanelToggle();
    void OptionsPanelOpen();
    void OptionsPanelClose();
    // Stops a running animation where it is (not run to its end).
    void ClearAnimation();
    // "x1", "x2", "x5", "x10", else "Max".
    void UpdateSelectedText();
    // The selector is shown only after the first prestige.
    void CheckPrestige();
    void AfterLoad();

private:
    // Moves the panel to horizontal position `x` and fades the background to `alpha`, animated or at once.
    void Slide(float x, float alpha, bool animate, bool opening);
    void SetButtonSprite(const std::string& sprite);

    engine::Connection loadSubscription_;
};

}  // namespace game
