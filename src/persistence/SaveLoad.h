// SaveLoad: the save manager, one per scene, reached through SceneSingleton's Instance() (also by objects
// whose creation handler runs before its own). It raises OnLoad after every load and new game for the
// managers that subscribed in their creation handlers. The scene owns it; a reload builds a new one.
#pragma once

#include <string_view>

#include "core/SceneSingleton.h"
#include "engine/Event.h"

namespace game {

class SaveLoad : public SceneSingleton<SaveLoad> {
public:
    static constexpr std::string_view kTypeName = "SaveLoad";

    engine::Event<> OnLoad;
};

}  // namespace game
