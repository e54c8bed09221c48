// Drawing of the layout and curve previews. The level is cut into rows of equal run length, read
// left to right and top to bottom like text, so long levels stay legible.
#include "game/generation/LevelPreview.h"

#include "engine/core/Format.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace Game::Generation {

namespace {

// Turns the generator's current level into two pictures without changing the run. The layout view
// takes its size from the placed chunks, then paints in layers where later strokes cover earlier
// ones: track and object marks chunk by chunk, then trap turns, then the curves panel and its
// legend. The curves view shows that same panel alone, so both pictures plot by the same rules.
// The layout is read from the scene, but the achieved shares come from the selection, so the two
// agree only while the scene follows the selection's current order.
constexpr Rgb Background{245, 242, 235};
constexpr Rgb Ink{40, 40, 48};
constexpr Rgb Grid{210, 206, 198};
constexpr Rgb DangerColor{214, 58, 48};
constexpr Rgb GoodnessColor{46, 150, 72};
constexpr Rgb StartColor{90, 140, 220};
constexpr Rgb FinishColor{150, 90, 200};

Rgb Mix(Rgb a, Rgb b, float t) {
    // The clamp keeps each channel between its two ends, so the casts to uint8_t cannot overflow.
    // The casts drop the fraction: red 214 mixed with 245 at 0.35 gives 224.85, stored as 224.
    t = std::clamp(t, 0.f, 1.f);
    return {uint8_t(float(a.r) + (float(b.r) - float(a.r)) * t),
            uint8_t(float(a.g) + (float(b.g) - float(a.g)) * t),
            uint8_t(float(a.b) + (float(b.b) - float(a.b)) * t)};
}

// Safe green through yellow to red.
Rgb DangerShade(float share) {
    const Rgb safe{168, 214, 150};
    const Rgb middle{240, 214, 110};
    const Rgb high{232, 120, 100};
    // Each half of the range is stretched to a full 0..1 blend, so both meet at the middle colour
    // at 0.5. A share of 0.25 is halfway from safe to middle: 204, 214, 130.
    return share < 0.5f ? Mix(safe, middle, share * 2.f) : Mix(middle, high, (share - 0.5f) * 2.f);
}

Rgb KindColor(const std::string& kind) {
    static const std::map<std::string, Rgb> colors = {
        {"Food", {190, 60, 40}},   {"Crystal", {40, 170, 220}},     {"Gate", {120, 60, 200}},
        {"Enemy", {230, 120, 0}},  {"Boss", {140, 0, 0}},           {"Trap", {30, 30, 30}},
        {"Wall", {120, 100, 80}},  {"Bridge", {150, 110, 60}},      {"Springboard", {240, 200, 0}},
        {"Water", {60, 110, 230}}, {"Multiplier", {255, 160, 200}}, {"FinishLine", {255, 255, 255}},
    };
    // A kind missing from the table falls back to grey, so a new kind still shows up before it has
    // a colour of its own.
    const auto it = colors.find(kind);
    return it == colors.end() ? Rgb{150, 150, 150} : it->second;
}

// The legend follows this order, not the map's alphabetical one. Each kind added here pushes the
// danger shade bar 26 pixels further down, in a canvas whose height does not grow with the list.
const char* const LegendKinds[] = {"Food",   "Crystal",     "Gate",  "Enemy", "Trap",      "Wall",
                                   "Bridge", "Springboard", "Water", "Boss",  "Multiplier"};

} // namespace

std::vector<float> LevelPreview::RunningShares(const std::vector<const Chunk*>& chunks, bool danger) {
    // The total has to be known before the first share, hence two passes. Dangers 2, 3 and 5 give
    // 0.2, 0.5 and 1. The chunk pointers are followed unchecked, so none may be null.
    float total = 0.f;
    for (const Chunk* chunk : chunks) {
        total += float(danger ? chunk->TotalDanger : chunk->TotalGoodness);
    }
    std::vector<float> shares;
    float sum = 0.f;
    for (const Chunk* chunk : chunks) {
        sum += float(danger ? chunk->TotalDanger : chunk->TotalGoodness);
        // Without the test a level with no danger or goodness would divide zero by zero and hand
        // NaN to the drawing.
        shares.push_back(total > 0.f ? sum / total : 0.f);
    }
    return shares;
}

PreviewCanvas LevelPreview::DrawLevel() const {
    const LevelScene& scene = _generator.Scene();
    const float rowLength = 200.f; // world units of run per row
    const float scale = 6.f;       // pixels per world unit
    const float margin = 40.f;
    const float rowHeight = 150.f;
    float maxZ = 0.f;
    // Starts at 1 because it divides every main chunk's danger below; a level of harmless chunks
    // then shades as 0 / 1.
    int maxDanger = 1;
    for (const PlacedChunk& placed : scene.Chunks) {
        maxZ = std::max(maxZ, placed.Pose.ToWorld(placed.Source->Connector.Position).z);
        maxDanger = std::max(maxDanger, placed.Source->TotalDanger);
    }
    // A run that reaches z 450 needs ceil(2.25) = 3 rows, which makes the canvas 70 + 450 + 360 +
    // 80 = 960 pixels high. An empty scene still gets one row, which also keeps the clamp in
    // toPixel valid.
    const int rows = std::max(1, int(std::ceil(maxZ / rowLength)));
    const float header = 70.f;
    const float curvesHeight = 360.f;
    const int width = int(margin * 2.f + rowLength * scale);
    const int height = int(header + float(rows) * rowHeight + curvesHeight + 80.f);
    PreviewCanvas canvas(width, height, Background);

    const LevelGenConfig& config = _generator.LevelConfig();
    canvas.Text(margin, 14.f,
                Engine::Format("{0}   seed {1}   {2} main chunks   level type {3}", config.SourceFile,
                               config.Seed, _generator.Results().SelectedChunksSet.size(),
                               scene.LevelType() ? Engine::ToString(*scene.LevelType()) : "?"),
                2.5f, Ink);
    canvas.Text(margin, 44.f,
                Engine::Format("danger {0} of {1} ({2}%)   goodness {3} of {4} ({5}%)",
                               _generator.GeneratedDanger(), config.TotalDanger,
                               std::round(_generator.DeviationDangerPercent() * 10.f) / 10.f,
                               _generator.GeneratedGoodness(), config.TotalGoodness,
                               std::round(_generator.DeviationGoodnessPercent() * 10.f) / 10.f),
                2.f, Ink);

    // World (x, z) to the picture: z runs along the rows, x across them.
    auto toPixel = [&](const Engine::Vec3& p, float& px, float& py) {
        // The clamp matters at the ends. With maxZ exactly 400 there are 2 rows, and a point at z
        // 400 would fall in row 2; it is held in row 1 and lands on the right edge, px 1240.
        // Points behind z 0 stay in the first row, left of the margin.
        const int row = std::clamp(int(std::floor(p.z / rowLength)), 0, rows - 1);
        px = margin + (p.z - float(row) * rowLength) * scale;
        py = header + float(row) * rowHeight + rowHeight * 0.5f + p.x * scale;
    };
    for (int row = 0; row < rows; ++row) {
        const float cy = header + float(row) * rowHeight + rowHeight * 0.5f;
        canvas.Line(margin, cy, margin + rowLength * scale, cy, 1.f, Grid);
    }
    int mainIndex = 0;
    for (const PlacedChunk& placed : scene.Chunks) {
        const Chunk& chunk = *placed.Source;
        // Start and finish keep fixed pale tints whatever their danger. Main chunks are shaded
        // relative to the most dangerous chunk of this level, so equal colours in two previews
        // need not mean equal danger.
        const Rgb fill = placed.Role == EPlacedChunkRole::Start ? Mix(StartColor, Background, 0.5f)
                         : placed.Role == EPlacedChunkRole::Finish
                             ? Mix(FinishColor, Background, 0.5f)
                             : DangerShade(float(chunk.TotalDanger) / float(maxDanger));
        // The track surface along the chunk's own path, one world unit at a time.
        for (size_t i = 1; i < chunk.PathPoints.size(); ++i) {
            const Engine::Vec3 a = placed.Pose.ToWorld(chunk.PathPoints[i - 1]);
            const Engine::Vec3 b = placed.Pose.ToWorld(chunk.PathPoints[i]);
            // Rounding up keeps a step at one unit or less: a segment of 2.5 units gets 3 steps.
            // The minimum of 1 also avoids dividing by zero when two path points coincide.
            const int steps = std::max(1, int(std::ceil(glm::length(b - a))));
            for (int s = 0; s < steps; ++s) {
                // Samples the middle of each step. As every sample finds its own row, a segment
                // that crosses a row end continues on the next row instead of being drawn across
                // the picture.
                const Engine::Vec3 p = a + (b - a) * (float(s) + 0.5f) / float(steps);
                float px = 0.f, py = 0.f;
                toPixel(p, px, py);
                // Half a pixel extra on both sides makes neighbouring steps overlap, so rounding
                // leaves no gaps in the track.
                canvas.FillRect(px - scale * 0.5f - 0.5f, py - chunk.Width * 0.5f * scale,
                                px + scale * 0.5f + 0.5f, py + chunk.Width * 0.5f * scale, fill);
            }
        }
        // Chunk border at its entry, and its label.
        float ex = 0.f, ey = 0.f;
        toPixel(placed.Pose.Position, ex, ey);
        canvas.Line(ex, ey - chunk.Width * 0.5f * scale, ex, ey + chunk.Width * 0.5f * scale, 2.f, Ink);
        // The conditional evaluates only the chosen branch, so mainIndex advances for main chunks
        // alone and their labels count from 1.
        std::string label = placed.Role == EPlacedChunkRole::Start    ? "START"
                            : placed.Role == EPlacedChunkRole::Finish ? "FINISH"
                                                                      : Engine::Format("{0}", ++mainIndex);
        canvas.Text(ex + 4.f, ey - chunk.Width * 0.5f * scale - 22.f, label, 2.f, Ink);
        if (placed.Role == EPlacedChunkRole::Main) {
            canvas.Text(ex + 4.f, ey + chunk.Width * 0.5f * scale + 6.f,
                        Engine::Format("d{0} g{1}", chunk.TotalDanger, chunk.TotalGoodness), 1.5f, Ink);
        }
        for (const ChunkObject& object : chunk.Objects) {
            if (object.Kind == "Other") {
                continue;
            }
            float px = 0.f, py = 0.f;
            toPixel(placed.Pose.ToWorld(object.Position), px, py);
            if (object.Kind == "Water") {
                // An outline rather than a disc, since water spans the track; the inset of 2
                // pixels keeps it within the chunk's width.
                canvas.StrokeRect(px - 12.f, py - chunk.Width * 0.5f * scale + 2.f, px + 12.f,
                                  py + chunk.Width * 0.5f * scale - 2.f, 2.f, KindColor("Water"));
            } else if (object.Kind == "FinishLine") {
                canvas.Line(px, py - chunk.Width * 0.5f * scale, px, py + chunk.Width * 0.5f * scale, 4.f,
                            Ink);
            } else {
                canvas.Disc(px, py, object.Kind == "Boss" ? 12.f : 6.f, KindColor(object.Kind));
            }
        }
    }
    // Trap turns as short strokes over the trap marks, so the random angles can be read.
    for (const PlacedChunk& placed : scene.Chunks) {
        // A separate pass over the scene, so that no later chunk's track or marks can cover a
        // stroke.
        for (const TrapOverride& trap : placed.TrapRotations) {
            const auto found =
                std::find_if(placed.Source->SlowDownTraps.begin(), placed.Source->SlowDownTraps.end(),
                             [&](const ChunkTrap& t) { return t.Id == trap.Id; });
            // The trap's position in the list stands in for its id, because the stroke needs the
            // position stored in the matching object.
            const size_t index = size_t(found - placed.Source->SlowDownTraps.begin());
            // Traps are listed in template order, and so are the trap objects.
            size_t seen = 0;
            for (const ChunkObject& object : placed.Source->Objects) {
                if (object.Kind != "Trap") {
                    continue;
                }
                // Compares before counting, and only objects of kind Trap get this far: index 1
                // picks the second trap however many other objects lie between.
                if (seen++ == index) {
                    float px = 0.f, py = 0.f;
                    toPixel(placed.Pose.ToWorld(object.Position), px, py);
                    const float angle = glm::radians(trap.Rotation.y);
                    // A turn of 0 draws the stroke across the track, 90 draws it along the run.
                    // Having no arrowhead, a stroke looks the same after a half turn.
                    canvas.Line(px - std::sin(angle) * 14.f, py - std::cos(angle) * 14.f,
                                px + std::sin(angle) * 14.f, py + std::cos(angle) * 14.f, 3.f, Ink);
                    break;
                }
            }
        }
    }

    const float curvesTop = header + float(rows) * rowHeight + 20.f;
    // The panel ends at 62% of the width and the legend starts at 68%. The extra 60 on the left
    // leaves room for the scale labels, which the panel draws outside its own box.
    DrawCurvesPanel(canvas, margin + 60.f, curvesTop, float(width) * 0.62f, curvesTop + curvesHeight - 60.f);
    // Legend beside the curves.
    float ly = curvesTop + 10.f;
    const float lx = float(width) * 0.68f;
    for (const char* kind : LegendKinds) {
        canvas.Disc(lx, ly + 7.f, 6.f, KindColor(kind));
        canvas.Text(lx + 14.f, ly, kind, 2.f, Ink);
        ly += 26.f;
    }
    canvas.FillRect(lx - 6.f, ly, lx + 30.f, ly + 14.f, DangerShade(0.f));
    canvas.FillRect(lx + 30.f, ly, lx + 66.f, ly + 14.f, DangerShade(0.5f));
    canvas.FillRect(lx + 66.f, ly, lx + 102.f, ly + 14.f, DangerShade(1.f));
    canvas.Text(lx + 110.f, ly, "chunk danger low..high", 2.f, Ink);
    return canvas;
}

PreviewCanvas LevelPreview::DrawCurves() const {
    PreviewCanvas canvas(900, 520, Background);
    const LevelGenConfig& config = _generator.LevelConfig();
    canvas.Text(20.f, 12.f, Engine::Format("{0}   seed {1}", config.SourceFile, config.Seed), 2.f, Ink);
    DrawCurvesPanel(canvas, 80.f, 50.f, 860.f, 440.f);
    return canvas;
}

// The corners bound the plot only. Scale labels start 44 pixels left of x0 and the captions lie
// below y1, so callers must leave space there.
void LevelPreview::DrawCurvesPanel(PreviewCanvas& canvas, float x0, float y0, float x1, float y1) const {
    const LevelGenConfig& config = _generator.LevelConfig();
    const auto& chunks = _generator.Results().SelectedChunksSet;
    auto px = [&](float p) { return x0 + (x1 - x0) * p; };
    // The top edge stands for 1.1, so a share of 1 stays clear of it: with y0 50 and y1 440 it
    // lands near 85. Clamping stops a curve that overshoots from leaving the panel by more than a
    // sliver below the axis.
    auto py = [&](float v) { return y1 - (y1 - y0) * std::clamp(v, -0.05f, 1.1f) / 1.1f; };
    for (int i = 0; i <= 4; ++i) {
        const float v = float(i) / 4.f;
        canvas.Line(x0, py(v), x1, py(v), 1.f, Grid);
        canvas.Text(x0 - 44.f, py(v) - 6.f, Engine::Format("{0}", v), 1.8f, Ink);
    }
    canvas.Line(x0, y0, x0, y1, 2.f, Ink);
    canvas.Line(x0, y1, x1, y1, 2.f, Ink);
    canvas.Text(x0, y1 + 10.f, "first main chunk", 1.8f, Ink);
    canvas.Text(x1 - PreviewCanvas::TextWidth("last", 1.8f), y1 + 10.f, "last", 1.8f, Ink);

    auto drawCurve = [&](const AnimationCurve& curve, Rgb color) {
        const int samples = 200;
        for (int i = 1; i <= samples; ++i) {
            // The curve is sampled evenly over 0..1, independent of the number of chunks.
            const float a = float(i - 1) / float(samples);
            const float b = float(i) / float(samples);
            canvas.Line(px(a), py(curve.Evaluate(a)), px(b), py(curve.Evaluate(b)), 3.f, color);
        }
    };
    auto drawAchieved = [&](const std::vector<float>& shares, Rgb color) {
        const size_t n = shares.size();
        for (size_t i = 0; i < n; ++i) {
            // Chunks are spread evenly by order, not by length: five of them sit at 0, 0.25, 0.5,
            // 0.75 and 1. A lone chunk sits at 0, avoiding a division by zero.
            const float p = n > 1 ? float(i) / float(n - 1) : 0.f;
            if (i > 0) {
                // Being past the first chunk means n is at least 2, so this division needs no
                // test.
                const float prev = float(i - 1) / float(n - 1);
                canvas.Line(px(prev), py(shares[i - 1]), px(p), py(shares[i]), 1.f, color);
            }
            canvas.Disc(px(p), py(shares[i]), 5.f, color);
        }
    };
    const Rgb dangerAchieved = Mix(DangerColor, Ink, 0.35f);
    const Rgb goodnessAchieved = Mix(GoodnessColor, Ink, 0.35f);
    // A bonus level shows goodness only. The legend below repeats this condition, and the two must
    // change together.
    if (!config.BonusLevel) {
        drawCurve(config.DangerCurve, Mix(DangerColor, Background, 0.35f));
        drawAchieved(RunningShares(chunks, true), dangerAchieved);
    }
    drawCurve(config.GoodnessCurve, Mix(GoodnessColor, Background, 0.35f));
    drawAchieved(RunningShares(chunks, false), goodnessAchieved);

    float ly = y0;
    const float lx = x0 + 12.f;
    auto legend = [&](Rgb color, const char* text, bool dot) {
        if (dot) {
            canvas.Disc(lx + 10.f, ly + 7.f, 5.f, color);
        } else {
            canvas.Line(lx, ly + 7.f, lx + 20.f, ly + 7.f, 3.f, color);
        }
        canvas.Text(lx + 28.f, ly, text, 1.8f, Ink);
        // Moves the shared ly down, so the order of the calls is the order of the entries.
        ly += 22.f;
    };
    if (!config.BonusLevel) {
        legend(Mix(DangerColor, Background, 0.35f), "danger curve (target share)", false);
        legend(dangerAchieved, "danger achieved (running share)", true);
    }
    legend(Mix(GoodnessColor, Background, 0.35f), "goodness curve (target share)", false);
    legend(goodnessAchieved, "goodness achieved (running share)", true);
}

} // namespace Game::Generation
