// One save per request: listeners first, then the whole profile.
#include "game/save/AutoSaver.h"

namespace Game::Save {

void AutoSaver::Initialize() {
    _disposables += _applicationEvents.OnTimeToSave().Subscribe([this] {
        _onSerializing.Fire();
        _gameSaver.Save(_profileController.GetGameProfile());
    });
}

} // namespace Game::Save
