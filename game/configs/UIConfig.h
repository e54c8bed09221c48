// Timings, scales and easings of the interface animations, which HUD elements each screen
// shows, and the pictures of the settings and creatures.
#pragma once

#include "game/configs/ConfigRules.h"
#include "game/configs/EaseName.h"
#include "game/vocabulary/Enumerations.h"
#include "game/vocabulary/GenerationKinds.h"

#include <map>
#include <string>
#include <vector>

namespace Game::Configs {

// Holds plain values for the interface animations and a single Visit that walks them, so reading
// or checking them needs no other list of the members. Visit hands the visitor a key, a reference
// to the member and, for part of the members, a rule. The initialisers and rules go together: a
// member starting at 0.f or without an ease name is passed with NonNegative or Required, while one
// with a usable starting value gets NonNegativeOptional or no rule.
struct UIConfig {
    float BonusButtonMaxScale = 0.f;
    float BonusButtonIncreaseDuration = 0.f;
    // No ease is named here, unlike UpgradeMeEase with its "Linear", so the name has to come from
    // the configuration; Visit passes it as Required.
    EaseName BonusButtonIncreaseEase;
    float BonusButtonDecreaseDuration = 0.f;
    EaseName BonusButtonDecreaseEase;
    float UpgradeMeHeight = 5.f;
    float UpgradeMeDuration = 1.f;
    EaseName UpgradeMeEase = "Linear";
    float TapToStartScale = 1.3f;
    float TapToStartDuration = 1.f;
    EaseName TapToStartEase = "Linear";
    float VeilDuration = 0.f;
    float AppLoadingDelay = 0.f;
    EaseName VeilEase;
    float EvolvedUpDistance = 0.f;
    float EvolvedAnimationDuration = 0.f;
    float EvolvedYoyoScale = 0.f;
    // Look a screen up with find: operator[] on a std::map would add an empty list for a screen
    // that has no entry. The vector keeps its elements in the order they were put in.
    std::map<EScreen, std::vector<EHudElement>> ScreenHudElement;
    float PowerActiveDuration = 3.f;
    float ContinueButtonDelay = 2.f;
    float MultiplierWinScreenDelay = 2.f;
    float MultiplierFlashDelay = 0.2f;
    float RaysSpeed = 10.f;
    float FinishProgressBarAnimDuration = 1.f;
    float SettingIconTargetScale = 1.2f;
    float SettingIconDuration = 0.5f;
    float BoxButtonsScaleDuration = 0.4f;
    float BreakAnimationDelay = 0.2f;
    std::map<ESettingType, std::string> SettingsImages; // image paths
    std::vector<std::string> DinoSprites;               // image paths, by skin level

    // The visitor is taken as a template, so one walk serves different visitors. Members go in by
    // reference, which lets a visitor fill them as well as read them. The strings are the keys, so
    // renaming one means renaming it in the data too, and a new member stays unknown to visitors
    // until it has a line here.
    template <class V> void Visit(V& v) {
        v("BonusButtonMaxScale", BonusButtonMaxScale, Rules::NonNegative);
        v("BonusButtonIncreaseDuration", BonusButtonIncreaseDuration, Rules::NonNegative);
        v("BonusButtonIncreaseEase", BonusButtonIncreaseEase, Rules::Required);
        v("BonusButtonDecreaseDuration", BonusButtonDecreaseDuration, Rules::NonNegative);
        v("BonusButtonDecreaseEase", BonusButtonDecreaseEase, Rules::Required);
        v("UpgradeMeHeight", UpgradeMeHeight);
        v("UpgradeMeDuration", UpgradeMeDuration, Rules::NonNegativeOptional);
        v("UpgradeMeEase", UpgradeMeEase);
        v("TapToStartScale", TapToStartScale, Rules::NonNegativeOptional);
        v("TapToStartDuration", TapToStartDuration, Rules::NonNegativeOptional);
        v("TapToStartEase", TapToStartEase);
        v("VeilDuration", VeilDuration, Rules::NonNegative);
        v("AppLoadingDelay", AppLoadingDelay, Rules::NonNegative);
        v("VeilEase", VeilEase, Rules::Required);
        v("EvolvedUpDistance", EvolvedUpDistance, Rules::Required);
        v("EvolvedAnimationDuration", EvolvedAnimationDuration, Rules::NonNegative);
        v("EvolvedYoyoScale", EvolvedYoyoScale, Rules::NonNegative);
        v("ScreenHudElement", ScreenHudElement);
        v("PowerActiveDuration", PowerActiveDuration, Rules::NonNegativeOptional);
        v("ContinueButtonDelay", ContinueButtonDelay, Rules::NonNegativeOptional);
        v("MultiplierWinScreenDelay", MultiplierWinScreenDelay, Rules::NonNegativeOptional);
        v("MultiplierFlashDelay", MultiplierFlashDelay, Rules::NonNegativeOptional);
        v("RaysSpeed", RaysSpeed);
        v("FinishProgressBarAnimDuration", FinishProgressBarAnimDuration, Rules::NonNegativeOptional);
        v("SettingIconTargetScale", SettingIconTargetScale, Rules::NonNegativeOptional);
        v("SettingIconDuration", SettingIconDuration, Rules::NonNegativeOptional);
        v("BoxButtonsScaleDuration", BoxButtonsScaleDuration, Rules::NonNegativeOptional);
        v("BreakAnimationDelay", BreakAnimationDelay, Rules::NonNegativeOptional);
        v("SettingsImages", SettingsImages);
        v("DinoSprites", DinoSprites);
    }
};

} // namespace Game::Configs
