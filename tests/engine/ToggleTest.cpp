/*
 * Clicks and sets three toggles that share one ToggleGroup and checks which are on and what their
 * listeners hear. The fixture gives each toggle a listener that writes to changes_, so the tests
 * can compare both the final states and the order of the reports.
 */
#include "engine/Toggle.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ToggleGroup.h"
#include "support/EngineFixture.h"

namespace {

using engine::Toggle;

class ToggleTest : public testsupport::EngineFixture {
protected:
    ToggleTest() : group_(GetScene().CreateObject("Tabs").AddComponent<engine::ToggleGroup>()) {
        for (int i = 0; i < 3; ++i) {
            Toggle& toggle = GetScene().CreateObject("Tab", &group_.GetGameObject()).AddComponent<Toggle>();
            toggle.group = &group_;
            // The offset of one keeps toggle 0 readable: off is -1, where a plain minus sign would
            // give 0 for both directions.
            toggle.AddListener([this, i](bool on) { changes_.push_back(on ? i : -1 - i); });
            toggles_.push_back(&toggle);
        }
    }

    std::vector<bool> States() const {
        std::vector<bool> states;
        for (const Toggle* toggle : toggles_) {
            states.push_back(toggle->IsOn());
        }
        return states;
    }

    engine::ToggleGroup& group_;
    std::vector<Toggle*> toggles_;
    std::vector<int> changes_;  // i when toggle i turns on, -1 - i when it turns off
};

TEST_F(ToggleTest, GroupKeepsOneToggleOn) {
    toggles_[0]->Click();
    toggles_[2]->Click();
    EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(changes_,
              (std::vector<int>{0, -1, 2}));  // the old one reports off before the new one reports on

    toggles_[2]->Click();  // the lit toggle stays on
    // Switching off from code is refused just like the click, as long as allowSwitchOff is false.
    toggles_[2]->SetIsOn(false);
    EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));

    group_.allowSwitchOff = true;
    toggles_[2]->Click();
    EXPECT_EQ(States(), (std::vector<bool>{false, false, false}));

    toggles_[1]->interactable = false;
    toggles_[1]->Click();
    EXPECT_FALSE(toggles_[1]->IsOn());
    toggles_[1]->SetIsOnWithoutNotify(true);
    // Only -3 is new, from toggle 2 going off (-1 - 2). The refused switch-offs, the click on a
    // toggle that is not interactable and the silent set reported nothing.
    EXPECT_EQ(changes_, (std::vector<int>{0, -1, 2, -3}));
}

}  // namespace
