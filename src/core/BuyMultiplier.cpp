/*
 * Routes the four quantity choices through Select, which closes the panel, stores the number in
 * Main and then refreshes label and quotes. Opening and closing both go through Slide, which
 * either places panel and background at once or runs one tween sequence, depending on Main's
 * uiAnimationActive. Awake must come first, since it records the open position that Slide returns
 * to. A finished load brings the label and the button's visibility up to date.
 */
#include "core/BuyMultiplier.h"

#include <cassert>

#include "core/Main.h"
#include "engine/Button.h"
#include "engine/Ease.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/TweenManager.h"
#include "persistence/SaveLoad.h"
#include "progression/Prestige.h"
#include "ui/UIManager.h"

namespace game {

// _animSequence and loadSubscription_ stay out of the list and so start empty. The other members
// are copied by hand: a member added to the class must be added here too, or copies silently get
// its default.
BuyMultiplier::BuyMultiplier(const BuyMultiplier& other)
    : engine::ComponentOf<BuyMultiplier>(other),
      main(other.main),
      uiManager(other.uiManager),
      saveLoad(other.saveLoad),
      prestige(other.prestige),
      normalButtonSprite(other.normalButtonSprite),
      activeButtonSprite(other.activeButtonSprite),
      optionsBackground(other.optionsBackground),
      optionsPanel(other.optionsPanel),
      optionsClosedAnchor(other.optionsClosedAnchor),
      selectedButton(other.selectedButton),
      selectedText(other.selectedText),
      defaultPosition(other.defaultPosition),
      open(other.open) {}

void BuyMultiplier::Awake() {
    assert(optionsPanel != nullptr && optionsClosedAnchor != nullptr && optionsBackground != nullptr);
    // Read before the next line moves the panel; the other way round, the closed place would be
    // stored as the open one.
    defaultPosition = optionsPanel->anchoredPosition;
    optionsPanel->anchoredPosition = optionsClosedAnchor->anchoredPosition;
    optionsBackground->SetAlpha(0.0f);
    open = false;
    SaveLoad* loader = saveLoad != nullptr ? saveLoad : SaveLoad::Instance();
    loadSubscription_ = loader->OnLoad.Subscribe([this] { AfterLoad(); });
}

void BuyMultiplier::Selectx1() {
    Select(1);
}

void BuyMultiplier::Selectx5() {
    Select(5);
}

void BuyMultiplier::Selectx10() {
    Select(10);
}

void BuyMultiplier::SelectMax() {
    Select(kMaxQuantity);
}

void BuyMultiplier::Select(int value) {
    assert(main != nullptr && uiManager != nullptr);
    OptionsPanelClose();
    // Stored before the two calls below, because UpdateSelectedText reads the quantity from Main.
    main->buyMultiplier = value;
    UpdateSelectedText();
    uiManager->BallUpgradePanelUpdate();
}

void BuyMultiplier::OptionsPanelToggle() {
    if (open) {
        OptionsPanelClose();
    } else {
        OptionsPanelOpen();
    }
}

void BuyMultiplier::OptionsPanelOpen() {
    SetButtonSprite(activeButtonSprite);
    open = true;
    Slide(defaultPosition.x, 1.0f, main != nullptr && main->uiAnimationActive, true);
}

void BuyMultiplier::OptionsPanelClose() {
    SetButtonSprite(normalButtonSprite);
    open = false;
    Slide(optionsClosedAnchor->anchoredPosition.x, 0.0f, main != nullptr && main->uiAnimationActive, false);
}

void BuyMultiplier::ClearAnimation() {
    if (_animSequence.IsActive()) {
        _animSequence.Kill(false);
    }
    _animSequence = engine::Sequence();
}

void BuyMultiplier::UpdateSelectedText() {
    if (main == nullptr || selectedText == nullptr) {
        return;
    }
    switch (main->buyMultiplier) {
        case 1:
            selectedText->text = "x1";
            break;
        case 2:
            selectedText->text = "x2";
            break;
        case 5:
            selectedText->text = "x5";
            break;
        case 10:
            selectedText->text = "x10";
            break;
        // Takes kMaxQuantity (10000) and any other number without a case, so a stored 3 would also
        // read "Max".
        default:
            selectedText->text = "Max";
            break;
    }
}

void BuyMultiplier::CheckPrestige() {
    if (selectedButton != nullptr && prestige != nullptr) {
        selectedButton->GetGameObject().SetActive(prestige->prestigeCount > 0);
    }
}

void BuyMultiplier::AfterLoad() {
    CheckPrestige();
    UpdateSelectedText();
}

// `x` counts only for the animated way; the immediate one takes the whole position according to
// `opening`.
void BuyMultiplier::Slide(float x, float alpha, bool animate, bool opening) {
    assert(optionsPanel != nullptr && optionsClosedAnchor != nullptr && optionsBackground != nullptr);
    if (!animate) {
        optionsBackground->SetAlpha(alpha);
        optionsPanel->anchoredPosition = opening ? defaultPosition : optionsClosedAnchor->anchoredPosition;
        return;
    }
    // The old sequence goes first, or two would pull at the same panel and background.
    ClearAnimation();
    // Opening restarts from the closed anchor, even when a close was cut off halfway. Closing
    // starts from wherever the panel is now, so it turns back a half-finished opening without a
    // jump.
    if (opening) {
        optionsPanel->anchoredPosition = optionsClosedAnchor->anchoredPosition;
    }
    engine::TweenManager& tweens = GetEngine().GetTweens();
    _animSequence = tweens.CreateSequence();
    // Both tweens span the whole sequence, so easing each one eases the sequence.
    const engine::Ease ease = opening ? engine::Ease::OutCubic : engine::Ease::InCubic;
    _animSequence.Append(tweens.Fade(*optionsBackground, alpha, kAnimationSeconds).SetEase(ease))
        .Join(tweens.AnchorMoveX(*optionsPanel, x, kAnimationSeconds).SetSnapping(false).SetEase(ease))
        .OnComplete([this] { _animSequence = engine::Sequence(); })
        .SetLink(GetGameObject());
}

void BuyMultiplier::SetButtonSprite(const std::string& sprite) {
    if (selectedButton == nullptr) {
        return;
    }
    if (auto* image = selectedButton->GetGameObject().GetComponent<engine::Image>()) {
        image->sprite = sprite;
    }
}

}  // namespace game
