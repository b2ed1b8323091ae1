#include "persistence/SaveLoad.h"

namespace game {

SaveLoad::SaveLoad(const SaveLoad& other) : SceneSingleton<SaveLoad>(other) {}

}  // namespace game
