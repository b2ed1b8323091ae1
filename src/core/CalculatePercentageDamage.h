// CalculatePercentageDamage: the share of this world's damage that each ball kind dealt, in percent, shown
// by the ball detail window. It survives scene reloads: the first one created is kept and later copies (a
// reloaded scene's) destroy themselves, so the shares last until the next recomputation, which runs when a
// stage is cleared and after every load. Reads Main's damage statistics; no clock.
#pragma once

#include <array>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace game {

class CalculatePercentageDamage : public engine::ComponentOf<CalculatePercentageDamage> {
public:
    // The one instance; null before it is created.
    static CalculatePercentageDamage* CalculatePercentageDamageInstance();

    // Keeps the first instance across reloads; a later copy destroys its own object.
    void Awake() override;

    // Recomputes every kind's share from Main's damage this world. The Poison kind is credited with the
    // poison decay damage, the Cash kind is not counted. While nothing was dealt every share is 0.
    void CalculatePercentageTotal();

    // The share of a kind as "60.00%"; "None" for the Cash kind and any number that is no kind.
    std::string GetPercentageDamage(int BallNumber) const;

    std::array<float, 12> TotalStageDamageBalls{};  // percent, per kind 0-11

private:
    inline static engine::Ref<CalculatePercentageDamage> instance_;
};

}  // namespace game
