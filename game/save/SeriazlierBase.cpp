// Hooks a saving participant to the level's saver.
#include "game/save/SeriazlierBase.h"

namespace Game::Save {

void SeriazlierBase::Initialize() {
    OnDeserialized();
    _disposables += _autoSaver.OnSerializing().Subscribe([this] { OnSerializing(); });
}

} // namespace Game::Save
