// A save slot in memory: it hands out what a test stored (once, as a file read at start-up would)
// and counts the saves asked of it.
#pragma once

#include "game/profiles/GameProfile.h"
#include "game/save/IGameSaver.h"

#include <memory>

namespace TestSupport {

struct FakeGameSaver : Game::Save::IGameSaver {
    std::unique_ptr<Game::Profiles::GameProfile> stored;
    int saves = 0;
    std::unique_ptr<Game::Profiles::GameProfile> Load() override { return std::move(stored); }
    void Save(const Game::Profiles::GameProfile&) override { ++saves; }
};

} // namespace TestSupport
