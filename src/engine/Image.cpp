/*
 * Limits the fill fraction before storing it.
 */
#include "engine/Image.h"

#include <algorithm>

namespace engine {

void Image::SetFillAmount(float amount) {
    // NaN fails the comparison and gives 0; std::min alone would return it.
    fillAmount_ = amount > 0.0f ? std::min(amount, 1.0f) : 0.0f;
}

}  // namespace engine
