// Designer previews of a generated level: the layout seen from above (chunk outlines coloured by
// danger, objects as coloured marks, start and finish), and the danger and goodness curves
// against the running shares the chosen order achieves.
#pragma once

#include "game/generation/LevelGenerator.h"
#include "game/generation/PreviewCanvas.h"

#include <vector>

namespace Game::Generation {

class LevelPreview {
public:
    explicit LevelPreview(const LevelGenerator& generator) : _generator(generator) {}

    // Layout rows on top, the curves panel and a legend below.
    PreviewCanvas DrawLevel() const;
    PreviewCanvas DrawCurves() const;

    // Running share of danger (or goodness) after each main chunk, in level order; 0 for all
    // when the level has none.
    static std::vector<float> RunningShares(const std::vector<const Chunk*>& chunks, bool danger);

private:
    void DrawCurvesPanel(PreviewCanvas& canvas, float x0, float y0, float x1, float y1) const;

    const LevelGenerator& _generator;
};

} // namespace Game::Generation
