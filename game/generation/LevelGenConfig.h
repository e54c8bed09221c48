// Generation parameters of one level: seed, length, danger and goodness targets and curves, the
// tag rules and the finish. One file per level under content/levelgen/.
#pragma once

#include "game/generation/AnimationCurve.h"
#include "game/vocabulary/EBossType.h"
#include "game/vocabulary/GenerationKinds.h"

#include <string>
#include <vector>

namespace Game::Generation {

struct LevelGenConfig {
    std::string Generation; // content path of the GenerationConfigFile (the chunk library)
    int Seed = 0;
    int Length = 10;
    int TotalDanger = 0;
    int TotalGoodness = 0;
    EStartType StartType = EStartType::Simple;
    EFinishType FinishType = EFinishType::Simple;
    EBossType BossType = EBossType::None;
    bool BonusLevel = false;
    ESettingType SettingType = ESettingType::Jungle; // the environment the level is authored in
    AnimationCurve DangerCurve = AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
    AnimationCurve GoodnessCurve = AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
    std::vector<EChunkTag> IncludedTags;
    std::vector<EChunkTag> ExcludedTags;
    int UniqueTagsCount = 0;
    std::vector<EChunkTag> DontStandTogether;
    int DontStandTogetherValue = 1;
    std::vector<EChunkTag> DontStandInTheBeginning;
    int DontStandInTheBeginningValue = 1;
    std::vector<EChunkTag> DontStandFirst;
    std::vector<EChunkTag> DontStandSecond;
    float TrapsRotationDegree = 0.f;

    // The file these parameters came from; every refusal of a run names it. Not a field.
    std::string SourceFile = "level";

    template <class V> void Visit(V& v) {
        v("Generation", Generation, {.required = true, .nonEmpty = true});
        v("Seed", Seed, {.required = true});
        v("Length", Length, {.required = true, .min = 0, .max = 40});
        v("TotalDanger", TotalDanger, {.min = 0, .max = 100});
        v("TotalGoodness", TotalGoodness, {.min = 0, .max = 100});
        v("StartType", StartType);
        v("FinishType", FinishType, {.required = true});
        v("BossType", BossType);
        v("BonusLevel", BonusLevel);
        v("SettingType", SettingType);
        v("DangerCurve", DangerCurve);
        v("GoodnessCurve", GoodnessCurve);
        v("IncludedTags", IncludedTags);
        v("ExcludedTags", ExcludedTags);
        v("UniqueTagsCount", UniqueTagsCount, {.min = 0, .max = 25});
        v("DontStandTogether", DontStandTogether);
        v("DontStandTogetherValue", DontStandTogetherValue, {.min = 0, .max = 10});
        v("DontStandInTheBeginning", DontStandInTheBeginning);
        v("DontStandInTheBeginningValue", DontStandInTheBeginningValue, {.min = 0, .max = 10});
        v("DontStandFirst", DontStandFirst);
        v("DontStandSecond", DontStandSecond);
        v("TrapsRotationDegree", TrapsRotationDegree, {.min = 0, .max = 360});
    }
};

} // namespace Game::Generation
