// The order of a run and its statistics. Careful: every random draw of a run must happen in the
// same order for a seed to reproduce a level, so no step may draw "just to look".
#include "game/generation/LevelGenerator.h"

#include "engine/core/Error.h"

#include <climits>
#include <cmath>

namespace Game::Generation {

LevelGenerator::LevelGenerator(LevelGenConfig& levelConfig, const GenerationConfig& generationConfig)
    : _levelConfig(levelConfig), _generationConfig(generationConfig) {}

void LevelGenerator::Generate() {
    Run(0);
}
void LevelGenerator::GenerateNextSeed() {
    Run(+1);
}
void LevelGenerator::GeneratePrevSeed() {
    Run(-1);
}

void LevelGenerator::Run(int seedChange) {
    const std::string& file = _levelConfig.SourceFile;
    _scene = LevelScene{};
    _selectedStart = nullptr;
    _selectedFinish = nullptr;
    if ((seedChange > 0 && _levelConfig.Seed == INT_MAX) ||
        (seedChange < 0 && _levelConfig.Seed == INT_MIN)) {
        throw Engine::Error(
            Engine::Format("{0}: /Seed: {1} is the last seed in this direction", file, _levelConfig.Seed));
    }
    _levelConfig.Seed += seedChange;
    // Negative seeds are sign-extended, so -1 and 4294967295 are different levels.
    _random.SetSeed(uint64_t(int64_t(_levelConfig.Seed)));

    // A bonus level is played to a simple finish line: the other finishes need a fight, walls or
    // plates that a bonus run never has, and the level type can carry only one of the two.
    if (_levelConfig.BonusLevel && _levelConfig.FinishType != EFinishType::Simple &&
        _levelConfig.FinishType != EFinishType::None) {
        throw Engine::Error(Engine::Format("{0}: /FinishType: a bonus level ends at a Simple finish, not {1}",
                                           file, Engine::ToString(_levelConfig.FinishType)));
    }
    if (_levelConfig.Length <= 0) {
        throw Engine::Error(Engine::Format("{0}: /Length: a level needs at least one main chunk", file));
    }

    _chunksSelector.Init(_levelConfig, _generationConfig, _results, _random);
    _selectionMutator.Init(_results, _random);
    _chunksRearranger.Init(_levelConfig, _generationConfig, _results, _random);
    _chunksBuilder.Init(_levelConfig, _generationConfig, _results, _random);

    _results.Clear();
    CleanupDangerAndGoodness();
    _deviationDangerPercent = 0.f;
    _deviationGoodnessPercent = 0.f;
    _chunksSelector.Select();
    if (_results.SelectedChunksSet.empty()) {
        throw Engine::Error(
            Engine::Format("{0}: /IncludedTags: no chunk of the library ({1}) has one of the included tags "
                           "without an excluded "
                           "tag{2}",
                           file, _levelConfig.Generation,
                           _levelConfig.BonusLevel ? " and without danger (bonus level)" : ""));
    }
    CalculateParams();

    MutateSelection();
    CalculateParams();

    _chunksRearranger.RearrangeAccumulated();
    Build();
}

void LevelGenerator::MutateSelection() {
    if (_results.ReservedChunksSet.empty()) {
        return;
    }
    for (int pass = 0; pass < _generationConfig.SelectionMutatorPassCount; ++pass) {
        CalculateParams();
        const float before = AbsoluteDeviation();
        const int tagsBefore = int(_results.UniqueTags.size());
        _selectionMutator.Mutate();
        CalculateParams();
        const float after = AbsoluteDeviation();
        const int tagsAfter = int(_results.UniqueTags.size());
        if (after > before || (tagsAfter < tagsBefore && tagsBefore < _levelConfig.UniqueTagsCount)) {
            _selectionMutator.Revert();
        }
    }
}

void LevelGenerator::Build() {
    _scene.SetSettingType(_levelConfig.SettingType);
    _chunksBuilder.Build(_scene, _selectedStart, _selectedFinish);
}

void LevelGenerator::RearrangeChunks() {
    if (_results.SelectedChunksSet.empty()) {
        throw Engine::Error(Engine::Format(
            "{0}: there is no selection to rearrange; generate the level first", _levelConfig.SourceFile));
    }
    _chunksRearranger.Init(_levelConfig, _generationConfig, _results, _random);
    _chunksBuilder.Init(_levelConfig, _generationConfig, _results, _random);
    _chunksRearranger.RearrangeAccumulated();
    _scene = LevelScene{};
    Build();
}

void LevelGenerator::CalculateParams() {
    _generatedDanger = _results.SelectedDanger();
    _generatedGoodness = _results.SelectedGoodness();
    // The +1 keeps a zero target from dividing by zero; an exact hit therefore reads slightly
    // negative, which designers know.
    _deviationDangerPercent = (float(_generatedDanger) / float(_levelConfig.TotalDanger + 1) - 1.f) * 100.f;
    _deviationGoodnessPercent =
        (float(_generatedGoodness) / float(_levelConfig.TotalGoodness + 1) - 1.f) * 100.f;
    _results.CalculateUniqueTags();
}

void LevelGenerator::CleanupDangerAndGoodness() {
    _generatedDanger = 0;
    _generatedGoodness = 0;
}

float LevelGenerator::AbsoluteDeviation() const {
    return std::fabs(_deviationDangerPercent) + std::fabs(_deviationGoodnessPercent);
}

} // namespace Game::Generation
