// LifeToken: the shared flag that tells cached handles whether the object or component they point at still
// exists. The scene owns every object; an object's token is cleared when it is really destroyed, at the end
// of the frame in which Destroy was asked for.
#pragma once

#include <memory>

namespace engine {

struct LifeToken {
    bool alive = true;
};

using LifeTokenPtr = std::shared_ptr<LifeToken>;

}  // namespace engine
