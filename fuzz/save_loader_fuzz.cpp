// Fuzzes the save reader: any bytes must give a profile or nothing, never a crash, and a profile
// that was read must survive writing and reading again unchanged.
#include "engine/core/Log.h"
#include "game/save/GameProfileRecord.h"
#include "game/save/SavingSystem.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace Game::Save;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        Engine::Log::SetSink([](Engine::LogLevel, std::string_view) {});
        return true;
    }();
    (void)quiet;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::optional<GameProfileRecord> record = SavingSystem::Deserialize<GameProfileRecord>(bytes, "save.dat");
    if (!record) {
        return 0;
    }
    std::unique_ptr<Game::Profiles::GameProfile> profile = record->ToProfile();
    const GameProfileRecord stored = GameProfileRecord::From(*profile);
    std::optional<std::string> written = SavingSystem::SerializeToBytes(stored);
    if (!written) {
        std::abort(); // a profile that was read must be writable
    }
    std::optional<GameProfileRecord> again =
        SavingSystem::Deserialize<GameProfileRecord>(*written, "save.dat");
    if (!again || again->LevelNumber != stored.LevelNumber || again->Coins != stored.Coins ||
        again->PercentToNextSkin != stored.PercentToNextSkin ||
        again->DamageBoxBonus != stored.DamageBoxBonus ||
        again->EvolutionBoxBonus != stored.EvolutionBoxBonus || again->LevelsPlayed != stored.LevelsPlayed ||
        again->HasUserConsent != stored.HasUserConsent) {
        std::abort(); // the round trip lost or changed a member
    }
    return 0;
}
