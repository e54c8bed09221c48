// Reads chunk templates and generation files from the content folder as data: the designer
// component on a template's root through its Visit list, and the objects the generator needs
// (traps, water, boss) from the template's hierarchy. Every problem names the file and pointer.
#pragma once

#include "game/generation/GenerationConfig.h"
#include "game/generation/LevelGenConfig.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Game::Generation {

class ChunkLibrary {
public:
    explicit ChunkLibrary(std::filesystem::path contentDir);

    // Templates are cached by content path, so a chunk listed twice is one object listed twice.
    std::shared_ptr<const Chunk> LoadChunk(const std::string& contentPath, std::vector<std::string>& errors);
    std::shared_ptr<const StartChunk> LoadStartChunk(const std::string& contentPath,
                                                     std::vector<std::string>& errors);
    std::shared_ptr<const FinishChunk> LoadFinishChunk(const std::string& contentPath,
                                                       std::vector<std::string>& errors);

    // Loads a GenerationConfigFile and every template it lists; nothing on any error.
    std::optional<GenerationConfig> LoadGenerationConfig(const std::string& contentPath,
                                                         std::vector<std::string>& errors);

    // Reads level parameters from a file given by the designer (any path); messages and the
    // config's SourceFile use displayName when given.
    static std::optional<LevelGenConfig> LoadLevelGenConfig(const std::filesystem::path& file,
                                                            std::vector<std::string>& errors,
                                                            const std::string& displayName = "");

    // Content paths are relative and stay inside the content folder: no absolute paths, no "..".
    static bool IsSafeContentPath(const std::string& contentPath);

    const std::filesystem::path& ContentDir() const { return _contentDir; }

private:
    template <class T>
    std::shared_ptr<const T> Load(const std::string& contentPath, const char* componentType,
                                  std::vector<std::string>& errors);

    std::filesystem::path _contentDir;
    std::map<std::string, std::shared_ptr<const Chunk>> _cache;
};

} // namespace Game::Generation
