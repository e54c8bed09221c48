// The enumerations shared across the game, with their stored numbers (content files write the
// names). Several group their values by hundreds or thousands; every gap is deliberate.
#pragma once

#include "engine/core/Enum.h"

namespace Game {

// The formatter reflows these name lists differently on every pass.
// clang-format off

#define HATCHLING_EVERSION(X) X(V00, 0) X(V01, 1) X(V02, 2) X(V03, 3) X(V04, 4) X(V05, 5) X(V06, 6) X(V07, 7)
// Each enumeration is written as a list macro that applies its argument X to pairs of name and
// number, and HATCHLING_ENUM receives the type's name with that list. Since every number is
// explicit, a name can be inserted without shifting the others. Numbers don't carry over between
// enumerations: Raptormon is 2 in EEnemyType but 70 in ESkin, so convert by name or by an explicit
// mapping, not by a cast. Zero isn't always None either: it is V00 in EVersion, Red in EColor and
// Main in EVirtualCamera, while EConsumableItem starts at 100 and has no name for zero.
HATCHLING_ENUM(EVersion, HATCHLING_EVERSION)

#define HATCHLING_ECOLOR(X) X(Red, 0) X(Green, 1) X(Blue, 2)
HATCHLING_ENUM(EColor, HATCHLING_ECOLOR)

#define HATCHLING_ECONFIG(X)                                                                                 \
    X(Timings, 0)                                                                                            \
    X(Audio, 1) X(Analitics, 2) X(IAP, 3) X(UI, 4) X(Editor, 5) X(VersionsConfig, 6) X(Input, 100)           \
        X(Keyboard, 101) X(Prefabs, 200) X(Hero, 201) X(Gameplay, 202) X(Enemy, 203) X(Traps, 204)           \
            X(Skins, 205) X(Upgrades, 206) X(Camera, 207) X(Consumables, 208) X(Finishes, 209)               \
                X(Animation, 210) X(BoxRewards, 211) X(Setting, 9000) X(Root, 10000)
HATCHLING_ENUM(EConfig, HATCHLING_ECONFIG)

#define HATCHLING_ECONSUMABLEITEM(X)                                                                         \
    X(ChickenLeg, 100)                                                                                       \
    X(Chicken, 101) X(SmallSteak, 102) X(BigSteak, 103) X(Crystal1, 500) X(Crystal2, 501) X(Crystal3, 502)   \
        X(Crystal4, 503) X(Diamond1, 504) X(Diamond2, 505) X(Diamond3, 506) X(GateDNA, 1000)                 \
            X(GateDream, 1001) X(GateJaw, 1002) X(GateSkull, 1003)
HATCHLING_ENUM(EConsumableItem, HATCHLING_ECONSUMABLEITEM)

#define HATCHLING_EDAMAGEPLANETRAP(X) X(Lava, 0) X(Acid, 1)
HATCHLING_ENUM(EDamagePlaneTrap, HATCHLING_EDAMAGEPLANETRAP)

#define HATCHLING_EENEMYTYPE(X)                                                                              \
    X(None, 0)                                                                                               \
    X(Vraptormon, 1) X(Raptormon, 2) X(Anchilosauro, 3) X(Deinonychus, 4) X(Dimetrodon, 5)                   \
        X(Rhamphorhynchus, 6) X(Stegomon, 7) X(Triceramon, 8) X(Tyrannomon, 9)
HATCHLING_ENUM(EEnemyType, HATCHLING_EENEMYTYPE)

#define HATCHLING_EFINISHEFFECT(X) X(None, 0) X(FinishReached, 100)
HATCHLING_ENUM(EFinishEffect, HATCHLING_EFINISHEFFECT)

#define HATCHLING_EGATETYPE(X) X(None, 0) X(Red, 1) X(Green, 2) X(FoodGate, 3)
HATCHLING_ENUM(EGateType, HATCHLING_EGATETYPE)

#define HATCHLING_EHUDELEMENT(X)                                                                             \
    X(Money, 0)                                                                                              \
    X(LevelNumber, 1) X(SkipLevel, 2) X(Rage, 3) X(Evolve, 4) X(ProgressLevel, 5) X(Damage, 6)               \
        X(ProgressBar, 7) X(TestSpeed, 10000)
HATCHLING_ENUM(EHudElement, HATCHLING_EHUDELEMENT)

#define HATCHLING_EINPUTACTION(X)                                                                            \
    X(None, 0)                                                                                               \
    X(Settings, 1) X(Left, 2000) X(Right, 2001) X(Up, 2002) X(Down, 2003) X(Attack, 2004)                    \
        X(cheat_Win, 1000000) X(cheat_Lose, 1000001) X(cheat_NextLevel, 1000002)                             \
            X(cheat_Regenerate, 1000003) X(cheat_Evolution, 1000004) X(cheat_SwitchRage, 1000005)            \
                X(cheat_AddMoney, 1000006)
HATCHLING_ENUM(EInputAction, HATCHLING_EINPUTACTION)

#define HATCHLING_ELEVELTYPE(X) X(Default, 0) X(Boss, 1) X(Bonus, 2) X(Devolution, 3) X(Walls, 4)
HATCHLING_ENUM(ELevelType, HATCHLING_ELEVELTYPE)

#define HATCHLING_EMAINCAMERAPRESETS(X)                                                                      \
    X(None, 0) X(MainCamera1, 1) X(MainCamera2, 2) X(MainCamera3, 3) X(MainCamera4, 4) X(MainCamera5, 5)
HATCHLING_ENUM(EMainCameraPresets, HATCHLING_EMAINCAMERAPRESETS)

#define HATCHLING_EMUSIC(X) X(None, 0) X(MainMenu, 1) X(Gameplay, 2)
HATCHLING_ENUM(EMusic, HATCHLING_EMUSIC)

#define HATCHLING_ESCREEN(X)                                                                                 \
    X(None, 0)                                                                                               \
    X(MainMenu, 1) X(Gameplay, 2) X(Win, 3) X(Fail, 4) X(Battle, 5) X(NewSkin, 6) X(NewSkinSelect, 7)        \
        X(BossDeath, 8) X(Overclocking, 9) X(Box, 10) X(BonusLevel, 11)
HATCHLING_ENUM(EScreen, HATCHLING_ESCREEN)

#define HATCHLING_ESKIN(X)                                                                                   \
    X(None, 0)                                                                                               \
    X(Egg, 10) X(Vraptormon, 20) X(Deinonychus, 30) X(Rhamphorhynchus, 40) X(Dimetrodon, 50) X(Stegomon, 60) \
        X(Raptormon, 70) X(Anchilosauro, 80) X(Triceramon, 90) X(Tyrannomon, 100)
HATCHLING_ENUM(ESkin, HATCHLING_ESKIN)

#define HATCHLING_ESLOWDOWNEFFECT(X)                                                                         \
    X(None, 0)                                                                                               \
    X(Saw, 1) X(LavaBallSmall, 100) X(LavaBallMedium, 101) X(LavaBallLarge, 102) X(ThornSmall, 110)          \
        X(ThornMedium, 111) X(ThornLarge, 112) X(ThornVioletSmall, 120) X(ThornVioletMedium, 121)            \
            X(ThornVioletLarge, 122) X(WallThornsSmall, 130) X(WallThornsMedium, 131)                        \
                X(WallThornsLarge, 132) X(LavaBlockSmall, 140) X(LavaBlockMedium, 141)                       \
                    X(LavaBlockLarge, 142) X(IceSmall, 150) X(IceMedium, 151) X(IceBig, 152)
HATCHLING_ENUM(ESlowDownEffect, HATCHLING_ESLOWDOWNEFFECT)

#define HATCHLING_ESOUND(X) X(None, 0) X(Click, 1) X(Move, 10)
HATCHLING_ENUM(ESound, HATCHLING_ESOUND)

// The order of the first four is as stored: Setting_3 comes before Setting_2.
#define HATCHLING_ETRAPSETTING(X)                                                                            \
    X(Setting_1, 0) X(Setting_3, 1) X(Setting_2, 2) X(Setting_4, 3) X(ThornViolet, 4) X(Bonus, 1000)
HATCHLING_ENUM(ETrapSetting, HATCHLING_ETRAPSETTING)

#define HATCHLING_ETRAPTYPE(X)                                                                               \
    X(None, 0)                                                                                               \
    X(Thorn, 100) X(LavaBall, 101) X(LavaBlock, 102) X(ThornViolet, 103) X(WallThorn, 104) X(Ice, 105)       \
        X(StoneWall, 300) X(DamagePlane, 301) X(Saw, 302) X(Springboard, 303) X(Button, 304)                 \
            X(WallRepulsive, 305)
HATCHLING_ENUM(ETrapType, HATCHLING_ETRAPTYPE)

#define HATCHLING_EUPGRADE(X) X(None, 0) X(Damage, 1) X(Evolution, 2)
HATCHLING_ENUM(EUpgrade, HATCHLING_EUPGRADE)

#define HATCHLING_EVIRTUALCAMERA(X)                                                                          \
    X(Main, 0)                                                                                               \
    X(HeroDrown, 1) X(Battle, 2) X(Boss, 3) X(Finish, 4) X(DevolutionFinish, 5) X(Overclocking, 6)           \
        X(WallsFinish, 7) X(WallsFinishEnded, 8) X(Menu, 9) X(MainRemote, 10)
HATCHLING_ENUM(EVirtualCamera, HATCHLING_EVIRTUALCAMERA)

// clang-format on

} // namespace Game
