// Converter: the one formatter of big numbers for display (cash, hit points, prices, rewards, damage): two
// decimals and a letter suffix (K, M, B ... "av" at 1e99), or scientific notation when the player chose it
// in the settings (sciNotationBool of the interface manager) and always from 1e101 up; below 1000 a whole
// number with group separators. One scene component per scene; the first one created is the one Instance()
// returns until a reload destroys it. Culture-invariant, no clock.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace game {

class UIManager;

class Converter : public engine::ComponentOf<Converter> {
public:
    // The active formatter; null while none has been created.
    static Converter* Instance();

    // Registers as the active formatter unless one is already alive.
    void Awake() override;

    // The text of a big number. twoDecimals writes values below 1000 with two decimals; doubleValue is
    // accepted and ignored (every caller passes false for both).
    std::string GetNumberIntoString(double valueToConvert, bool twoDecimals, bool doubleValue) const;

    UIManager* uiManager = nullptr;  // scene reference; its sciNotationBool asks for scientific notation

private:
    inline static engine::Ref<Converter> instance;
};

}  // namespace game
