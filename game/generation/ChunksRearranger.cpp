// Curve order and the three neighbour repairs. Careful: the repairs trust the level to be long
// enough for their target positions; where it is not, the run is refused instead of indexing
// past the end or redrawing forever.
#include "game/generation/ChunksRearranger.h"

#include "engine/core/Error.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace Game::Generation {

// Orders the selected chunks in place: a greedy pass picks, position by position, the chunk that
// fits the curves best, and repairs then swap chunks that break a tag rule. Every step only swaps
// pointers inside SelectedChunksSet, so the selection keeps its members and size. Init must come
// first and stores pointers, so its arguments have to stay alive. The greedy passes draw nothing;
// the random repairs share the run's generator, so an added or dropped draw changes what later
// steps get for a seed.
void ChunksRearranger::Init(const LevelGenConfig& levelConfig, const GenerationConfig& generationConfig,
                            GenerationResults& results, Engine::Random& random) {
    _levelConfig = &levelConfig;
    _generationConfig = &generationConfig;
    _results = &results;
    _random = &random;
}

// The curve pass may move any chunk, so it has to come before the repairs, whose work it would
// otherwise undo. Each repair starts from the order the previous one left.
void ChunksRearranger::RearrangeAccumulated() {
    FirstRearrange();
    FixFirstChunks();
    FixChunkOrderConsiderValue();
    FixStandNextChunks();
}

// The sum is not normalised; callers divide it by c, the number of nonzero totals. With the
// default linear curves, p = 0.5 gives 0.5 + 0.5 = 1, and c = 2 turns that into 0.5.
float ChunksRearranger::GetNeededEvaluate(float p) const {
    if (_levelConfig->BonusLevel) {
        return _levelConfig->GoodnessCurve.Evaluate(p);
    }
    return _levelConfig->DangerCurve.Evaluate(p) + _levelConfig->GoodnessCurve.Evaluate(p);
}

void ChunksRearranger::Swap(int i, int j) {
    auto& chunks = _results->SelectedChunksSet;
    // Equal indices change nothing, so a random target may be the chunk's own position. There is
    // no bounds check; callers keep both indices within 0 to n - 1.
    std::swap(chunks[size_t(i)], chunks[size_t(j)]);
}

void ChunksRearranger::Refuse(const char* field, const std::string& message) const {
    throw Engine::Error(Engine::Format("{0}: /{1}: {2}", _levelConfig->SourceFile, field, message));
}

void ChunksRearranger::FirstRearrange() {
    auto& chunks = _results->SelectedChunksSet;
    const int n = int(chunks.size());
    if (n < 1) {
        return;
    }
    int a = 0;
    int b = 0;
    for (const Chunk* chunk : chunks) {
        a += chunk->TotalDanger;
        b += chunk->TotalGoodness;
    }
    // A zero total is replaced by 1 so that its share becomes 0 / 1 instead of 0 / 0; c then
    // leaves that share out of the average.
    const float aPrime = float(a != 0 ? a : 1);
    const float bPrime = float(b != 0 ? b : 1);
    const float c = float((a != 0 ? 1 : 0) + (b != 0 ? 1 : 0));
    if (c == 0.f) {
        // Every difference would be 0/0: nothing beats the starting best, the order stays.
        return;
    }
    // The steps spread p from 0 to 1 over the positions: 5 chunks give 0.25 each. A single chunk
    // is measured at p = 0, which avoids dividing by zero.
    const float step = n > 1 ? 1.f / float(n - 1) : 0.f;
    float p = 0.f;
    float d = 0.f;
    float g = 0.f;
    for (int i = 0; i < n; ++i) {
        const float needed = GetNeededEvaluate(p) / c;
        float best = std::numeric_limits<float>::max();
        int chosen = i;
        for (int j = i; j < n; ++j) {
            const Chunk* chunk = chunks[size_t(j)];
            // Distance between the curves and the running share the level would reach with this
            // chunk added. With total danger 4, no goodness and c = 1, a first chunk of danger 1
            // reaches 0.25 and one of danger 3 reaches 0.75; a needed value of 0 picks the former.
            const float e = std::fabs(
                needed -
                ((d + float(chunk->TotalDanger)) / aPrime + (g + float(chunk->TotalGoodness)) / bPrime) / c);
            // The strict comparison lets the earliest candidate win a tie, which keeps the result
            // repeatable.
            if (e < best) {
                best = e;
                chosen = j;
            }
        }
        d += float(chunks[size_t(chosen)]->TotalDanger);
        g += float(chunks[size_t(chosen)]->TotalGoodness);
        Swap(i, chosen);
        p += step;
    }
}

void ChunksRearranger::FixFirstChunks() {
    auto& chunks = _results->SelectedChunksSet;
    const int n = int(chunks.size());
    const int v = _levelConfig->DontStandInTheBeginningValue;
    for (int idx = 0; idx < std::min(n, v); ++idx) {
        // Drawn on every iteration, swap or not, so the sequence does not depend on the tags.
        const int r = _random->Range(v, n);
        if (chunks[size_t(idx)]->HasTagOf(_levelConfig->DontStandInTheBeginning)) {
            // Without a position from v on there is nowhere to swap to: v = 2 needs at least 3
            // chunks, and with 5 the target is 2, 3 or 4.
            if (n <= v) {
                Refuse("DontStandInTheBeginningValue",
                       Engine::Format(
                           "'{0}' must leave the first {1} positions, but the level has only {2} main "
                           "chunks; lower the value or raise Length",
                           chunks[size_t(idx)]->Name, v, n));
            }
            Swap(idx, r);
        }
    }
}

void ChunksRearranger::FixSideOrder(int s, int j) {
    auto& chunks = _results->SelectedChunksSet;
    if (!chunks[size_t(s)]->SharesTagOf(*chunks[size_t(j)], _levelConfig->DontStandTogether)) {
        return;
    }
    const int n = int(chunks.size());
    const int v = _levelConfig->DontStandInTheBeginningValue;
    const bool barred = chunks[size_t(s)]->HasTagOf(_levelConfig->DontStandInTheBeginning);
    if (barred && n <= v + 1) {
        // Every position would be at most v: the redraw below could never end.
        Refuse("DontStandInTheBeginningValue",
               Engine::Format(
                   "'{0}' must be moved apart from '{1}' but may not stand in the first {2} positions, "
                   "and the level has only {3} main chunks; lower the value or raise Length",
                   chunks[size_t(s)]->Name, chunks[size_t(j)]->Name, v + 1, n));
    }
    int r = _random->Range(0, n);
    // A barred chunk needs a target of at least v + 1. With v = 1 and n = 3 only position 2 ends
    // the loop; n = 2 was refused above.
    while (barred && r <= v) {
        r = _random->Range(0, n);
    }
    Swap(s, r);
}

void ChunksRearranger::FixChunkOrderConsiderValue() {
    const int w = _levelConfig->DontStandTogetherValue;
    // A random swap can create a new conflict among pairs already checked, hence the repeated
    // passes.
    for (int pass = 0; pass < _generationConfig->FixOrderPassCount; ++pass) {
        const int n = int(_results->SelectedChunksSet.size());
        for (int j = 0; j < n; ++j) {
            // Only the w positions before j are compared: w = 2 and j = 5 checks 3 and 4, and w =
            // 0 checks nothing.
            for (int s = std::max(0, j - w); s < j; ++s) {
                FixSideOrder(s, j);
            }
        }
    }
}

void ChunksRearranger::FixStandNextChunks() {
    auto& chunks = _results->SelectedChunksSet;
    const int n = int(chunks.size());
    const int v = _levelConfig->DontStandInTheBeginningValue;
    int moved = 0;
    // Integer division halves the shared pass count: 10 gives 5 passes, 1 gives none.
    for (int pass = 0; pass < _generationConfig->FixOrderPassCount / 2; ++pass) {
        bool swapped = false;
        for (int i = 1; i < n; ++i) {
            if (chunks[size_t(i - 1)]->HasTagOf(_levelConfig->DontStandFirst) &&
                chunks[size_t(i)]->HasTagOf(_levelConfig->DontStandSecond)) {
                // The reach grows by one after each pass that swapped. With i = 3 and moved = 2
                // the target is 6; in a level of 6 chunks that is past the end, so it wraps to v +
                // 1.
                int t = i + 1 + moved;
                if (t >= n) {
                    t = v + 1;
                    if (t >= n) {
                        Refuse("DontStandInTheBeginningValue",
                               Engine::Format(
                                   "'{0}' must not follow '{1}' and would wrap to position {2}, but the "
                                   "level has only {3} main chunks; lower the value or raise Length",
                                   chunks[size_t(i)]->Name, chunks[size_t(i - 1)]->Name, t, n));
                    }
                }
                Swap(i, t);
                swapped = true;
            }
        }
        if (swapped) {
            ++moved;
        }
    }
}

void ChunksRearranger::Rearrange() {
    auto& chunks = _results->SelectedChunksSet;
    const int n = int(chunks.size());
    if (n == 0) {
        throw Engine::Error(
            Engine::Format("{0}: there are no selected chunks to rearrange; generate the level first",
                           _levelConfig->SourceFile));
    }
    int a = 0;
    int b = 0;
    for (const Chunk* chunk : chunks) {
        // Maxima replace the sums of FirstRearrange because no running total is kept here: with a
        // largest danger of 8, a chunk of danger 2 has a share of 0.25 at any position.
        a = std::max(a, chunk->TotalDanger);
        b = std::max(b, chunk->TotalGoodness);
    }
    const float aPrime = float(a != 0 ? a : 1);
    const float bPrime = float(b != 0 ? b : 1);
    const float c = float((a != 0 ? 1 : 0) + (b != 0 ? 1 : 0));
    if (c == 0.f) {
        return;
    }
    const float step = n > 1 ? 1.f / float(n - 1) : 0.f;
    float p = 0.f;
    for (int i = 0; i < n; ++i) {
        const float needed = GetNeededEvaluate(p) / c;
        float best = std::numeric_limits<float>::max();
        int chosen = i;
        for (int j = i; j < n; ++j) {
            const Chunk* chunk = chunks[size_t(j)];
            const float e = std::fabs(
                needed - (float(chunk->TotalDanger) / aPrime + float(chunk->TotalGoodness) / bPrime) / c);
            if (e < best) {
                best = e;
                chosen = j;
            }
        }
        Swap(i, chosen);
        p += step;
    }
}

void ChunksRearranger::FixChunksOrder() {
    auto& chunks = _results->SelectedChunksSet;
    const int n = int(chunks.size());
    for (int pass = 0; pass < 3; ++pass) {
        for (int i = 1; i < n; ++i) {
            if (chunks[size_t(i)]->SharesTagOf(*chunks[size_t(i - 1)], _levelConfig->DontStandTogether)) {
                // The earlier chunk of the pair moves, to any position including its own. A draw
                // happens only on a conflict, so the tags affect the random sequence.
                Swap(i - 1, _random->Range(0, n));
            }
        }
    }
}

} // namespace Game::Generation
