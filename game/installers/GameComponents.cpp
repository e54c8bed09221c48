// The one list of component names for content files.
#include "game/installers/GameComponents.h"

#include "engine/anim/AnimComponents.h"
#include "engine/camera/CameraComponents.h"
#include "engine/di/DiComponents.h"
#include "engine/path/PathComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UiComponents.h"
#include "game/ads/AdCardView.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AdsMediatorInit.h"
#include "game/analytics/AnalyticsSdkInit.h"
#include "game/analytics/GameplayAnalytics.h"
#include "game/analytics/SocialSdkInit.h"
#include "game/audio/MusicPlayer.h"
#include "game/boss/BossInstaller.h"
#include "game/boss/BossView.h"
#include "game/camera/CameraPosPropSetter.h"
#include "game/camera/VirtualCameraAdapter.h"
#include "game/camera/VirtualCameraController.h"
#include "game/character/AnimatorTarget.h"
#include "game/character/CharacterAnimatorEventCatcher.h"
#include "game/character/RagdollTether.h"
#include "game/dev/DevMenuView.h"
#include "game/dev/DevParameterView.h"
#include "game/dev/DevScreen.h"
#include "game/dev/FpsCounter.h"
#include "game/devolution/DevolutionElement.h"
#include "game/devolution/DevolutionFinish.h"
#include "game/effects/EffectComponents.h"
#include "game/enemy/EnemyInstaller.h"
#include "game/enemy/EnemyView.h"
#include "game/environment/AboveWaterBlock.h"
#include "game/environment/EnvironmentMover.h"
#include "game/environment/EnvironmentSetting.h"
#include "game/environment/SettingSetter.h"
#include "game/environment/UnderWaterBlock.h"
#include "game/environment/WaterPropertyBlockSetter.h"
#include "game/finish/LevelFinish.h"
#include "game/finish/WaterLogic.h"
#include "game/generation/ChunkComponents.h"
#include "game/hero/HeroBuilder.h"
#include "game/hero/HeroEvolveBar.h"
#include "game/hero/HeroFacade.h"
#include "game/hero/HeroInstaller.h"
#include "game/hero/HeroPathProjection.h"
#include "game/hero/HeroRigidbody.h"
#include "game/hero/HeroSkin.h"
#include "game/hero/HeroView.h"
#include "game/input/MobileButton.h"
#include "game/installers/LevelSceneInstaller.h"
#include "game/installers/MainSceneInstaller.h"
#include "game/installers/TrackObjectComponents.h"
#include "game/score/ScoreComponents.h"
#include "game/traps/SlowDownTrap.h"
#include "game/ui/HudMoneyElement.h"
#include "game/ui/battle/UiBattleScreen.h"
#include "game/ui/battle/UiBossDeath.h"
#include "game/ui/battle/UiTapField.h"
#include "game/ui/bonus/UiBonusLevel.h"
#include "game/ui/box/UiBox.h"
#include "game/ui/box/UiBoxRewardItem.h"
#include "game/ui/box/UiBoxScreen.h"
#include "game/ui/consent/GDPR.h"
#include "game/ui/effects/Link.h"
#include "game/ui/effects/MoneyIconSetter.h"
#include "game/ui/effects/UiBonusLevelDiamondEffect.h"
#include "game/ui/effects/UiCoinWithText.h"
#include "game/ui/effects/UiConfetti.h"
#include "game/ui/effects/UiGetCoinEffect.h"
#include "game/ui/effects/UiLevelUpEffect.h"
#include "game/ui/effects/UiTapToStartEffect.h"
#include "game/ui/effects/UiVeilEffect.h"
#include "game/ui/gameplay/UiGameplay.h"
#include "game/ui/hud/HudElements.h"
#include "game/ui/hud/HudTestSpeedElement.h"
#include "game/ui/hud/LevelCoinsHudElement.h"
#include "game/ui/hud/ScoreMultiplierHudElement.h"
#include "game/ui/hud/UiHudView.h"
#include "game/ui/menu/UiMainMenu.h"
#include "game/ui/newskin/SkinPedestal.h"
#include "game/ui/newskin/UiNewSkinScreen.h"
#include "game/ui/newskin/UiNewSkinSelectScreen.h"
#include "game/ui/overclocking/UiOverclockingScreen.h"
#include "game/ui/results/UiFailScreen.h"
#include "game/ui/results/UiWinScreen.h"
#include "game/ui/settings/UiSettingsPanel.h"
#include "game/utilities/RenderQueueSetter.h"
#include "game/utilities/SafeArea.h"
#include "game/wallsfinish/FinishWall.h"
#include "game/wallsfinish/WallsFinishController.h"

namespace Game::Installers {

// Fills the registry with pairs of a name and a component type, so that content files can refer to
// C++ types by text. Interface, developer, engine and gameplay types all go into the same
// registry, some directly and some through a module's own Register function. The calls share
// nothing but that registry. The strings are what content files contain: a class can be renamed
// freely in C++, but changing its string breaks the files that use the old one.
void RegisterGameComponents(Engine::ComponentRegistry& registry) {
    // Screens, heads-up display and interface effects of the main scene.
    registry.Register<Ui::UiMainMenu>("UiMainMenu");
    registry.Register<Ui::UiGameplay>("UiGameplay");
    registry.Register<Ui::UiWinScreen>("UiWinScreen");
    registry.Register<Ui::UiConfetti>("UiConfetti");
    registry.Register<Ui::UiFailScreen>("UiFailScreen");
    registry.Register<Ui::UiBoxScreen>("UiBoxScreen");
    registry.Register<Ui::UiBox>("UiBox");
    registry.Register<Ui::UiBoxRewardItem>("UiBoxRewardItem");
    registry.Register<Ui::UiNewSkinSelectScreen>("UiNewSkinSelectScreen");
    registry.Register<Ui::UiNewSkinScreen>("UiNewSkinScreen");
    registry.Register<Ui::SkinPedestal>("SkinPedestal");
    // The level installer creates the overclocking controller only when it can resolve this
    // screen, and only in a level with a hero.
    registry.Register<Ui::UiOverclockingScreen>("UiOverclockingScreen");
    // The battle controller likewise depends on this screen: without it the level installer still
    // binds the boss's data, but no controller.
    registry.Register<Ui::UiBattleScreen>("UiBattleScreen");
    registry.Register<Ui::UiBossDeath>("UiBossDeath");
    // Its opened notification is what the level installer hands to the bonus-level controller.
    registry.Register<Ui::UiBonusLevel>("UiBonusLevel");
    registry.Register<Ui::UiTapField>("UiTapField");
    registry.Register<Ui::UiHudView>("UiHudView");
    registry.Register<Ui::UiSettingsPanel>("UiSettingsPanel");
    registry.Register<Ui::HudTestSpeedElement>("HudTestSpeedElement");
    // The in-game developer pieces (shown with --dev).
    registry.Register<Dev::DevMenuView>("DevMenuView");
    // Registered without testing any launch option, so a scene that names the developer pieces
    // finds their types whether or not they are shown.
    registry.Register<Dev::DevParameterView>("DevParameterView");
    registry.Register<Dev::DevScreen>("DevScreen");
    registry.Register<Dev::FpsCounter>("FpsCounter");
    // From here to Link the list is back to ordinary interface types, which are not developer
    // pieces although they follow them.
    registry.Register<Ui::HudMoneyElement>("HudMoneyElement");
    registry.Register<Ui::ScoreMultiplierHudElement>("ScoreMultiplierHudElement");
    registry.Register<Ui::LevelCoinsHudElement>("LevelCoinsHudElement");
    registry.Register<Ui::LevelHudElement>("LevelHudElement");
    registry.Register<Ui::SkipHudElement>("SkipHudElement");
    registry.Register<Ui::RageHudElement>("RageHudElement");
    registry.Register<Ui::ProgressLevelHudElement>("ProgressLevelHudElement");
    registry.Register<Ui::DamageHudElement>("DamageHudElement");
    registry.Register<Ui::ProgressBarHudElement>("ProgressBarHudElement");
    registry.Register<Ui::EvolvedHudElement>("EvolvedHudElement");
    registry.Register<Ui::UiVeilEffect>("UiVeilEffect");
    registry.Register<Ui::UiTapToStartEffect>("UiTapToStartEffect");
    registry.Register<Ui::UiGetCoinEffect>("UiGetCoinEffect");
    registry.Register<Ui::UiBonusLevelDiamondEffect>("UiBonusLevelDiamondEffect");
    registry.Register<Ui::UiLevelUpEffect>("UiLevelUpEffect");
    registry.Register<Ui::UiCoinWithText>("UiCoinWithText");
    registry.Register<Ui::MoneyIconSetter>("MoneyIconSetter");
    registry.Register<Ui::GDPR>("GDPR");
    registry.Register<Ui::Link>("Link");
    // The engine's modules register their own types, so a new engine component is added in its
    // module's function and not in this list.
    Engine::RegisterDiComponents(registry);
    Engine::RegisterPhysicsComponents(registry);
    Engine::RegisterPathComponents(registry);
    Engine::RegisterCameraComponents(registry);
    Engine::RegisterRenderComponents(registry);
    Engine::RegisterAnimComponents(registry);
    Engine::RegisterUiComponents(registry);
    // Game code uses the same pattern for groups of types that live together; the individual names
    // are kept beside those types.
    Utilities::RegisterUtilityUiComponents(registry);
    RegisterRenderQueueSetter(registry);
    registry.Register<Analytics::GameplayAnalytics>("GameplayAnalytics");
    registry.Register<Analytics::AnalyticsSdkInit>("AnalyticsSdkInit");
    registry.Register<Analytics::SocialSdkInit>("SocialSdkInit");
    registry.Register<Ads::AdsManager>("AdsManager");
    registry.Register<Ads::AdCardView>("AdCardView");
    registry.Register<Ads::AdsMediatorInit>("AdsMediatorInit");
    registry.Register<Environment::EnvironmentSetting>("EnvironmentSetting");
    // The level installer searches the scene for this type and binds it only when found, so a
    // level without it still installs.
    registry.Register<Environment::SettingSetter>("SettingSetter");
    registry.Register<Environment::MeteoriteMover>("MeteoriteMover");
    registry.Register<Environment::DecorMover>("DecorMover");
    registry.Register<Environment::UnderWaterBlock>("UnderWaterBlock");
    registry.Register<Finish::LevelFinish>("LevelFinish");
    registry.Register<Finish::WaterLogic>("WaterLogic");
    registry.Register<Audio::MusicPlayer>("MusicPlayer");
    registry.Register<MainSceneInstaller>("MainSceneInstaller");
    // The component whose InstallBindings sets up a level's scope. It decides what to bind partly
    // by searching the scene for HeroFacade, VirtualCameraController and SettingSetter, which get
    // their names in this list too.
    registry.Register<LevelSceneInstaller>("LevelSceneInstaller");
    registry.Register<Hero::HeroInstaller>("HeroInstaller");
    // Its presence in a level scene is what the level installer takes as "this level has a hero":
    // skins, hero data, cheats, overclocking and the boss fight are bound only then.
    registry.Register<Hero::HeroFacade>("HeroFacade");
    registry.Register<Hero::HeroBuilder>("HeroBuilder");
    registry.Register<Hero::HeroView>("HeroView");
    registry.Register<Hero::HeroSkin>("HeroSkin");
    registry.Register<Hero::HeroEvolveBar>("HeroEvolveBar");
    registry.Register<Camera::CameraPosPropSetter>("CameraPosPropSetter");
    registry.Register<Character::CharacterAnimatorEventCatcher>("CharacterAnimatorEventCatcher");
    // Content files can set its action and three colours, the fields its Visit lists. The images
    // are not among them and have to be given in code through SetImages.
    registry.Register<Input::MobileButton>("MobileButton");
    // Marks a level scene as having cameras; the level's CameraController is bound only when both
    // this and HeroFacade are found.
    registry.Register<Camera::VirtualCameraController>("VirtualCameraController");
    registry.Register<Camera::VirtualCameraAdapter>("VirtualCameraAdapter");
    registry.Register<Character::AnimatorTarget>("AnimatorTarget");
    registry.Register<Hero::HeroRigidbody>("HeroRigidbody");
    registry.Register<Hero::HeroPathProjection>("HeroPathProjection");
    // The four chunk types are the exception in this list: their names leave out the "Component"
    // ending of the class, so ChunkComponent is written as "Chunk" in content files.
    registry.Register<Generation::ChunkComponent>("Chunk");
    registry.Register<Generation::StartChunkComponent>("StartChunk");
    registry.Register<Generation::FinishChunkComponent>("FinishChunk");
    registry.Register<Generation::ChunkElementComponent>("ChunkElement");
    registry.Register<Environment::AboveWaterBlock>("AboveWaterBlock");
    registry.Register<Environment::WaterPropertyBlockSetter>("WaterPropertyBlockSetter");
    // Track objects have their own list in this namespace; a new one belongs there.
    RegisterTrackObjectComponents(registry);
    Effects::RegisterEffectComponents(registry);
    // View and installer are separate names, so content has to list each one it needs; registering
    // one does not bring in the other.
    registry.Register<Boss::BossView>("BossView");
    registry.Register<Boss::BossInstaller>("BossInstaller");
    registry.Register<Enemy::EnemyView>("EnemyView");
    registry.Register<Character::RagdollTether>("RagdollTether");
    registry.Register<Enemy::EnemyInstaller>("EnemyInstaller");
    Score::RegisterScoreComponents(registry);
    // The controller and the single wall are separate components as well, each named on its own.
    registry.Register<WallsFinish::WallsFinishController>("WallsFinishController");
    registry.Register<WallsFinish::FinishWall>("FinishWall");
    registry.Register<Devolution::DevolutionFinish>("DevolutionFinish");
    registry.Register<Devolution::DevolutionElement>("DevolutionElement");
}

} // namespace Game::Installers
