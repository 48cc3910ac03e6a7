/*
 * Runs a level from briefing to outcome. Start picks a setup by ModeManager::modeNo, and the steps
 * after it run as routines that wait between changes on screen. LevelCompleted, DieCheck and the
 * three failure panels are the state those routines share: they decide whether the countdown moves
 * and whether a win or a failure may still appear. Rewarded ads come back through RewardArrived,
 * which doubles the payout or revives the player. PlayerSeat::locked and Time::timeScale are
 * static, so Start resets them for each level.
 */
#include "level/GameController.h"

#include <algorithm>
#include <climits>

#include "level/NumberText.h"
#include "menus/ModeManager.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/SceneManager.h"
#include "platform/runtime/TableEntry.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Typewriter.h"
#include "platform/vehicles/PlayerSeat.h"
#include "progress/AdsRemoval.h"
#include "progress/GameManager.h"
#include "progress/Preferences.h"
#include "services/ButtonSound.h"
#include "services/MediationSdk.h"
#include "services/StoreManager.h"

namespace {
// These follow the twenty ordinary levels, 0 to 19, in levelDetail, which is why that table needs
// 22 entries.
constexpr int kMode0Mission = 20, kMode3Mission = 21;  // the fixed missions' records
int CurrentLevel() {
  return GameManager::Instance().CurrentLevel;
}
// Values beyond the range of int stop at its nearest end instead of wrapping.
int Saturated(long long v) {
  return int(std::clamp<long long>(v, INT_MIN, INT_MAX));
}
// Summed wide: a designer's large rewards must not wrap round to a negative payment.
int LevelTotal(const LevelDetail& record, int taskCount) {
  // The cast widens the product before it is formed. A WinReward of 500 with 3 tasks at 100 gives
  // 800.
  return Saturated(record.WinReward + (long long)taskCount * record.PerTaskReward);
}
void AddCoins(int coins) {
  Preferences p = Preferences::Instance();
  // The sum is formed wide as well, so a nearly full purse stops at INT_MAX.
  p.SetCoin(Saturated((long long)p.Coin() + coins));
}
// The persistent city holder; the scenes must carry one wherever a level starts or ends.
EnvironmentScript* FindEnvironment() {
  GameObject* holder = GameObject::FindWithTag("Environment");
  EnvironmentScript* found = holder ? holder->GetComponent<EnvironmentScript>() : nullptr;
  // A missing holder and a holder without the script end in the same exception, so callers can use
  // the result without a null test.
  if (!found)
    throw std::runtime_error("no active object tagged Environment with an EnvironmentScript");
  return found;
}
}  // namespace

// The texts given to Routine must match those passed to StartCoroutine by name, such as
// "PlayText2". Routines started by a direct call, like TimerTD, need no entry here.
void GameController::Describe(TypeBuilder<GameController>& t) {
  t.Field<&GameController::miniMap>("miniMap")
      .Field<&GameController::vehicalclass>("vehicalclass")
      .Field<&GameController::RevivePosition>("RevivePosition")
      .Field<&GameController::TimeOutPanel>("TimeOutPanel")
      .Field<&GameController::TimeOutAdsButton>("TimeOutAdsButton")
      .Field<&GameController::LevelCompleteWatchAdButton>("LevelCompleteWatchAdButton")
      .Field<&GameController::ReviveLevelFButton>("ReviveLevelFButton")
      .Field<&GameController::RevivePanel>("RevivePanel")
      .Field<&GameController::InfoPanel>("InfoPanel")
      .Field<&GameController::HomeSceneName>("HomeSceneName")
      .Field<&GameController::NextSceneName>("NextSceneName")
      .Field<&GameController::MainMenuPanel>("MainMenuPanel")
      .Field<&GameController::CutScenePanel>("CutScenePanel")
      .Field<&GameController::CutSceneText>("CutSceneText")
      .Field<&GameController::LevelCompletePanel>("LevelCompletePanel")
      .Field<&GameController::LevelFailedPanel>("LevelFailedPanel")
      .Field<&GameController::PausePanel>("PausePanel")
      .Field<&GameController::LoadingPanel>("LoadingPanel")
      .Field<&GameController::DescriptionPanel>("DescriptionPanel")
      .Field<&GameController::DescriptionText>("DescriptionText")
      .Field<&GameController::StartGameButton>("StartGameButton")
      .Field<&GameController::RewardText>("RewardText")
      .Field<&GameController::TaskRewardText>("TaskRewardText")
      .Field<&GameController::TotalRewardText>("TotalRewardText")
      .Field<&GameController::TimerText>("TimerText")
      .Field<&GameController::LevelText>("LevelText")
      .Field<&GameController::TimerObject>("TimerObject")
      .Field<&GameController::TaskCount>("TaskCount")
      .Field<&GameController::levelDetail>("levelDetail")
      .Field<&GameController::timercount>("timercount")
      .Field<&GameController::FadeInFadeOutPanel>("FadeInFadeOutPanel")
      .Field<&GameController::EndGameObj>("EndGameObj")
      .Field<&GameController::BikeController>("BikeController")
      .Field<&GameController::CarController>("CarController")
      .Field<&GameController::DieCheck>("DieCheck")
      .Field<&GameController::LevelCompleted>("LevelCompleted")
      .Field<&GameController::environment>("environment")
      .Field<&GameController::bikeBtn>("bikeBtn")
      .Field<&GameController::HelicopterBtn>("HelicopterBtn")
      .Field<&GameController::coinSound>("coinSound")
      .Field<&GameController::Descriptionpanel>("Descriptionpanel")
      .Field<&GameController::Tasks>("Tasks")
      .Field<&GameController::iButton>("iButton")
      .Field<&GameController::TimerPanel>("TimerPanel")
      .Field<&GameController::BikeCam>("BikeCam")
      .Field<&GameController::BikeControls>("BikeControls")
      .Field<&GameController::bikePlayer>("bikePlayer")
      .Field<&GameController::HelicopterCam>("HelicopterCam")
      .Field<&GameController::HelicopterControls>("HelicopterControls")
      .Field<&GameController::HelicopterPlayer>("HelicopterPlayer")
      .Field<&GameController::InfoCheck>("InfoCheck")
      .Field<&GameController::totalR>("totalR")
      .Field<&GameController::nextBtn>("nextBtn")
      .Field<&GameController::TimerCheck>("TimerCheck")
      .Field<&GameController::Index>("Index")
      .Field<&GameController::AlertPanel>("AlertPanel")
      .Field<&GameController::AbortMissionBtn>("AbortMissionBtn")
      .Method<&GameController::StartGame>("StartGame")
      .Method<&GameController::ActivateTask>("ActivateTask")
      .Method<&GameController::Accept>("Accept")
      .Method<&GameController::LoadRandomTask>("LoadRandomTask")
      .Method<&GameController::Decline>("Decline")
      .Method<&GameController::AbortMission>("AbortMission")
      .Method<&GameController::InfoFunction>("InfoFunction")
      .Method<&GameController::TaskComplete>("TaskComplete")
      .Method<&GameController::GoalReached>("GoalReached")
      .Method<&GameController::LevelCompleteF>("LevelCompleteF")
      .Method<&GameController::LevelCompleteWatcAdFunction>("LevelCompleteWatcAdFunction")
      .Method<&GameController::LevelCompleteGetReward>("LevelCompleteGetReward")
      .Method<&GameController::LevelFailedF>("LevelFailedF")
      .Method<&GameController::LevelFaildPanelActive>("LevelFaildPanelActive")
      .Method<&GameController::ReviveFunction>("ReviveFunction")
      .Method<&GameController::RevivePlayFunction>("RevivePlayFunction")
      .Method<&GameController::RetryFunction>("RetryFunction")
      .Method<&GameController::LoadHomeScene>("LoadHomeScene")
      .Method<&GameController::LoadNextScene>("LoadNextScene")
      .Method<&GameController::PauseF>("PauseF")
      .Method<&GameController::ResumeF>("ResumeF")
      .Method<&GameController::CoinSound>("CoinSound")
      .Method<&GameController::ActivateBike>("ActivateBike")
      .Method<&GameController::ActivateHelicopter>("ActivateHelicopter")
      .Routine<&GameController::PlayText>("PlayText")
      .Routine<&GameController::PlayText2>("PlayText2")
      .Routine<&GameController::PlayText3>("PlayText3")
      .Routine<&GameController::delayInOpenWorldMode>("delayInOpenWorldMode")
      .Routine<&GameController::LevelCompleteTimeDelay>("LevelCompleteTimeDelay")
      .Routine<&GameController::TypingTextTimeDelay>("TypingTextTimeDelay");
}

LevelDetail& GameController::Record(int index) {
  return TableEntry(levelDetail, index, "levelDetail");
}
// The fixed missions of modes 0 and 3 play by their own records, whatever level was stored last.
LevelDetail& GameController::PlayedRecord() {
  // Modes 1 and 2, and any unlisted mode, follow the current level. That level can move on during
  // the win sequence, and the result here moves with it.
  switch (ModeManager::modeNo) {
    case 0:
      return Record(kMode0Mission);
    case 3:
      return Record(kMode3Mission);
    default:
      return Record(CurrentLevel());
  }
}
VehicalClass& GameController::ChosenVehicle() {
  return TableEntry(vehicalclass, GameManager::Instance().CurrentPlayer, "vehicalclass");
}

// ---------------------------------------------------------------- level start

void GameController::Awake() {
  // Set in Awake, so that other components can find the controller by the time they start.
  Instance = this;
  if (!AdsRemoval::Bought()) MediationSdk::Instance()->ShowLoading();
}

void GameController::OnEnable() {
  // Paired with the Cancel in OnDisable, so rewards are listened for while this component is
  // enabled.
  reward_.Start(this, &GameController::RewardArrived);
}

void GameController::OnDisable() {
  reward_.Cancel();
}

void GameController::RewardArrived() {
  StoreManager* shop = StoreManager::Instance.get();
  // Without a shop there is no rewardId to read, so the event is dropped.
  if (!shop) return;
  // The id tells which button asked for the ad; an id that matches neither constant has no effect
  // here.
  if (shop->rewardId == StoreManager::kRewardDoubleLevel) LevelCompleteGetReward();
  if (shop->rewardId == StoreManager::kRewardRevive) RevivePlayFunction();
}

void GameController::Start() {
  // A level left while paused or after a crash leaves time stopped or the seat locked; without
  // these two lines the next one would begin that way.
  Time::timeScale = 1;
  PlayerSeat::locked = false;
  switch (ModeManager::modeNo) {
    case 0:
      StartFixedMission(kMode0Mission, "PlayText2");
      break;
    case 1:
      StartMode1();
      break;
    case 2:
      StartMode2();
      break;
    case 3:
      StartFixedMission(kMode3Mission, "PlayText3");
      break;
    default:
      // An unlisted mode sets up no vehicle or briefing, but its start is still reported.
      ReportLevelStart();
      break;
  }
}

// Modes 0 and 3 play a fixed mission: its text and countdown from its record, the place from
// level 3.
void GameController::StartFixedMission(int mission, const char* briefing) {
  TimerPanel->SetActive(false);
  Debug::Log("______________");
  iButton->SetActive(false);
  ShowEnvironment();
  CutSceneText->text = "";
  // Shows the record number itself, 20 or 21, where mode 1 shows the level number plus one.
  LevelText->text = "Level " + std::to_string(mission) + "  Description";
  SetUpCountdown(Record(mission).TimeBase, Record(mission).Time);
  // Index 2 is level 3; just its spawn point is borrowed, and the rest comes from the mission's
  // own record.
  PlaceVehicle(Record(2).PlayerSpawnPoint);
  StartBriefing(Record(mission), briefing);
  SetRewardedButtons();
  ReportLevelStart();
}

void GameController::StartMode1() {
  ShowEnvironment();
  CutSceneText->text = "";
  // Levels count from 0 inside and from 1 on screen: CurrentLevel 4 reads "Level 5".
  LevelText->text = "Level " + std::to_string(CurrentLevel() + 1) + "  Description";
  LevelDetail& record = PlayedRecord();
  SetUpCountdown(record.TimeBase, record.Time);
  PlaceVehicle(record.PlayerSpawnPoint);
  StartBriefing(record, "PlayText");
  SetRewardedButtons();
  ReportLevelStart();
}

void GameController::StartMode2() {
  Descriptionpanel->SetActive(false);
  TimerPanel->SetActive(false);
  // Free ride has no briefing to type, so its card would have no start button to close it.
  DescriptionPanel->SetActive(false);
  PlaceVehicle(PlayedRecord().PlayerSpawnPoint);
  // The first offer comes about 15 seconds in: 5 here and 10 more in OfferDelay.
  StartCoroutine("delayInOpenWorldMode");
  ReportLevelStart();
}

void GameController::ShowEnvironment() {
  // The city survives scene loads, so it is looked up by tag at run time instead of being linked
  // in the scene.
  environment = FindEnvironment();
  environment->Environment->SetActive(true);
}

// Sets up the display and the minutes but doesn't start counting; StartGame does that once the
// briefing is closed.
void GameController::SetUpCountdown(bool timed, float minutes) {
  if (!timed) {
    TimerObject->SetActive(false);
    return;
  }
  timercount = minutes;
  TimerText->text = NumberText(minutes) + " : 00";
  TimerObject->SetActive(true);
}

void GameController::PlaceVehicle(const ObjectRef<Transform>& spawn) {
  VehicalClass& v = ChosenVehicle();
  v.VehicalObj->SetActive(true);
  v.CamObj->SetActive(true);
  // The vehicle takes both position and rotation from the spawn point, so it also faces the way
  // the designer set.
  v.VehicalObj->transform()->setPosition(spawn->position());
  v.VehicalObj->transform()->setRotation(spawn->rotation());
  v.Controller->SetActive(true);
  // SwitchVehicle retargets the map later; this is the target until then.
  miniMap->target = v.VehicalObj->transform();
}

void GameController::StartBriefing(LevelDetail& record, const char* routine) {
  record.LevelObj->SetActive(true);
  // Hidden until TypeBriefing has typed the last letter, so the player can't start halfway through
  // the text.
  StartGameButton->SetActive(false);
  DescriptionText->text = "";
  StartCoroutine(routine);
}

void GameController::SetRewardedButtons() {
  // Asked once for the three buttons, so they agree. An ad that becomes available later doesn't
  // enable them until this runs again.
  bool available = MediationSdk::Instance()->isRewardedAvailable();
  for (GameObject* b :
       {LevelCompleteWatchAdButton.get(), ReviveLevelFButton.get(), TimeOutAdsButton.get()}) {
    ObjectRef<Button> button = b ? b->GetComponent<Button>() : nullptr;
    button->interactable = available;
  }
}

void GameController::ReportLevelStart() {
  MediationSdk::Instance()->OnLevelStartEvent(CurrentLevel());
}

Routine GameController::PlayText() {
  co_await TypeBriefing(PlayedRecord().Description);
}
Routine GameController::PlayText2() {
  co_await TypeBriefing(Record(kMode0Mission).Description);
}
Routine GameController::PlayText3() {
  co_await TypeBriefing(Record(kMode3Mission).Description);
}

// Takes the text by value: the routine is suspended between letters, and its own copy lasts as
// long as it does.
Routine GameController::TypeBriefing(std::string text) {
  co_await TypeLetters(DescriptionText, std::move(text), 0.025);
  StartGameButton->SetActive(true);
}

void GameController::StartGame() {
  DescriptionPanel->SetActive(false);
  // Modes 0 and 3 look at their mission's record here too, the same one StartFixedMission used for
  // the display.
  if (PlayedRecord().TimeBase) StartCoroutine(TimerTD());
}

Routine GameController::delayInOpenWorldMode() {
  co_await WaitForSeconds(5);
  ActivateTask();
  // Set here and not in StartMode2, so free ride asks for ads 5 seconds after its start.
  SetRewardedButtons();
}

// ---------------------------------------------------------------- countdown and tasks

Routine GameController::TimerTD() {
  // Starting below zero makes the first pass take a minute straight away. From a timercount of 3
  // the first display is minute 2, second 59.
  int sec = -1;
  co_await WaitForSeconds(1);
  while (true) {
    // Takes the next minute when the seconds run out. With timercount 1 the display goes from 59
    // down to 0, then this finds no minute left and ends the countdown.
    while (sec < 0) {
      if (timercount > 0) {
        sec = 59;
        timercount -= 1;
      } else {
        // A level already won gets no time-out panel, though the routine ends either way.
        if (!LevelCompleted) {
          TimeOutPanel->SetActive(true);
          PlayerSeat::locked = true;
        }
        // The routine is over after a time-out; RevivePlayFunction has to start a new one.
        co_return;
      }
    }
    TimerText->text = (timercount < 10 ? "0" : "") + NumberText(timercount) +
                      (sec <= 9 ? ":0" : ":") + std::to_string(sec);
    co_await WaitForSeconds(1);
    // While the player is down or has won, the loop keeps waiting without counting, so a revive
    // after a crash carries on from the same second.
    if (!DieCheck && !LevelCompleted) --sec;
  }
}

void GameController::ActivateTask() {
  // Returns at once; the alert opens when OfferDelay has waited.
  StartCoroutine(OfferDelay());
}

Routine GameController::OfferDelay() {
  co_await WaitForSeconds(10);
  AlertPanel->SetActive(true);
}

void GameController::Accept() {
  LoadRandomTask();
}

void GameController::LoadRandomTask() {
  // The upper bound is excluded, so this draws 1 to 19. Index is kept because Decline uses it to
  // switch the task off.
  Index = Random::Range(1, 20);
  TableEntry(Tasks, Index, "Tasks")->SetActive(true);
  AlertPanel->SetActive(false);
  AbortMissionBtn->SetActive(true);
  bikeBtn->SetActive(true);
  HelicopterBtn->SetActive(true);
  MediationSdk::Instance()->EventLog("level_" + std::to_string(Index) + "_start");
}

void GameController::Decline() {
  // Acts on whatever Index holds at that moment: the last task drawn or, before any draw, the
  // value set in the scene.
  TableEntry(Tasks, Index, "Tasks")->SetActive(false);
  AlertPanel->SetActive(false);
  // Declining puts the offer off for 10 seconds instead of ending the offers.
  StartCoroutine(OfferDelay());
}

void GameController::AbortMission() {
  SceneManager::LoadScene("LoadingScene");
}

void GameController::InfoFunction() {
  ObjectRef<Animator> animator = InfoPanel->GetComponent<Animator>();
  // "Move" and "Back" are always set to opposite values, so one is on at a time. InfoCheck says
  // which comes next and flips on each call.
  if (InfoCheck) {
    animator->SetBool("Move", true);
    animator->SetBool("Back", false);
  } else {
    animator->SetBool("Back", true);
    animator->SetBool("Move", false);
  }
  InfoCheck = !InfoCheck;
}

// ---------------------------------------------------------------- level outcome

void GameController::TaskComplete() {
  // LevelCompleteTimeDelay itself decides whether the win may still count.
  StartCoroutine("LevelCompleteTimeDelay");
}

void GameController::GoalReached() {
  // Sets the flag ahead of the win sequence: from here the countdown holds and
  // LevelFailedTimeDelay gives up. An open failure panel keeps it unset.
  if (!FailureShown()) LevelCompleted = true;
}

Routine GameController::LevelCompleteTimeDelay() {
  // One end at a time: a goal reached behind an open failure panel does not win over it.
  if (FailureShown()) co_return;
  // Set before the first wait, because TimerTD and the failure routines test these flags while
  // this routine is suspended.
  LevelCompleted = true;
  DieCheck = true;
  PlayerSeat::locked = true;  // the player's vehicle brakes and waits
  FadeInFadeOutPanel->SetActive(true);
  // Gives the fade a second to cover the screen before the cut-scene objects replace the controls.
  co_await WaitForSeconds(1);

  EndGameObj->SetActive(true);
  CutScenePanel->SetActive(true);
  BikeController->SetActive(false);
  CarController->SetActive(false);
  MainMenuPanel->SetActive(false);
  // Runs beside this routine and types the same text into DescriptionText. Both wait half a second
  // first, so the two texts start together.
  StartCoroutine("TypingTextTimeDelay");
  co_await WaitForSeconds(0.5);

  // Waits for the last letter, so a longer text puts off the result panel.
  co_await TypeLetters(CutSceneText, PlayedRecord().EndGameDescription, 0.125);
  co_await WaitForSeconds(1);

  // The three lines are hidden before the panel opens, so each can appear on its own after a
  // pause.
  TaskRewardText->gameObject()->SetActive(false);
  RewardText->gameObject()->SetActive(false);
  TotalRewardText->gameObject()->SetActive(false);
  LevelCompletePanel->SetActive(true);
  co_await WaitForSeconds(0.5);

  // With 3 tasks at 100 each this reads "3 X 100".
  TaskRewardText->text =
      std::to_string(TaskCount) + " X " + std::to_string(PlayedRecord().PerTaskReward);
  TaskRewardText->gameObject()->SetActive(true);
  co_await WaitForSeconds(0.5);

  RewardText->text = std::to_string(PlayedRecord().WinReward);
  RewardText->gameObject()->SetActive(true);
  co_await WaitForSeconds(0.5);

  // Worked out once, so that the amount counted up and the amount paid agree. It must come before
  // the level advances below, since PlayedRecord would then return the next level's record in mode
  // 1.
  int total = LevelTotal(PlayedRecord(), TaskCount);
  TotalRewardText->gameObject()->SetActive(true);
  co_await WaitForSeconds(0.25);

  // Counts in tens: a total of 25 shows 0, 10 and 20, and the line after the loop writes 25. A
  // total of 0 skips the loop. The wide counter can step past a total near INT_MAX without
  // overflowing.
  for (long long counter = 0; counter < total; counter += 10) {
    TotalRewardText->text = std::to_string(counter);
    co_await WaitForSeconds(0.075);
  }
  TotalRewardText->text = std::to_string(total);

  AddCoins(total);
  // Kept for LevelCompleteGetReward, which may pay the same amount once more.
  totalR = total;

  int unlockLevel = Preferences::Instance().UnlockLevel();
  int level = Preferences::Instance().Level();
  // The two stored numbers are equal when the newest level was played, and they rise together,
  // from 4 and 4 to 5 and 5. If they differ, the coins are still paid but nothing is unlocked.
  if (unlockLevel == level) {
    GameManager& gm = GameManager::Instance();
    gm.CurrentLevel = gm.CurrentLevel + 1;
    Debug::Log(std::to_string(gm.CurrentLevel));
    Preferences p = Preferences::Instance();
    p.SetLevel(p.Level() + 1);
    Debug::Log("level" + std::to_string(p.Level()));
    p = Preferences::Instance();
    p.SetUnlockLevel(p.UnlockLevel() + 1);
    Debug::Log("unlocklevel" + std::to_string(p.UnlockLevel()));
  }
  // Reads the stored value again, so a step from 18 to 19 just above already hides the button.
  if (Preferences::Instance().UnlockLevel() == 19) nextBtn->SetActive(false);
  if (!AdsRemoval::Bought()) ShowPanelAds();
}

Routine GameController::TypingTextTimeDelay() {
  co_await WaitForSeconds(0.5);
  co_await TypeLetters(DescriptionText, PlayedRecord().EndGameDescription, 0.125);
}

void GameController::LevelCompleteF() {
  // Writes the total straight away, without counting up and without paying it.
  TotalRewardText->text = std::to_string(LevelTotal(PlayedRecord(), TaskCount));
}

void GameController::LevelCompleteWatcAdFunction() {
  // Nothing is paid here; the coins come when RewardArrived sees this id.
  StoreManager::Instance->ShowRewardedWithText(StoreManager::kRewardDoubleLevel,
                                               "Your Reward Doubled Successfully");
}

void GameController::LevelCompleteGetReward() {
  ObjectRef<Button> button = LevelCompleteWatchAdButton->GetComponent<Button>();
  // Switched off first, so the same win can't be doubled twice from this button.
  button->interactable = false;
  TotalRewardText->text = std::to_string(2LL * totalR);
  // Adds the total one more time, not twice: for 800 the text shows 1600, and the first 800 was
  // paid when the level ended.
  AddCoins(totalR);
}

void GameController::LevelFailedF() {
  // The vehicle is locked at once, while the panel waits a second in LevelFailedTimeDelay.
  PlayerSeat::locked = true;
  StartCoroutine(LevelFailedTimeDelay());
}

Routine GameController::LevelFailedTimeDelay() {
  co_await WaitForSeconds(1);
  // A crash after the goal (rolling on into the water) must not stack its panel on the win.
  if (LevelCompleted) co_return;
  // Holds the countdown while the player decides; RevivePlayFunction clears it.
  DieCheck = true;
  RevivePanel->SetActive(true);
}

// Reads the panels themselves, so closing them on a revive is enough to let a win count again.
bool GameController::FailureShown() const {
  return RevivePanel->activeSelf() || TimeOutPanel->activeSelf() || LevelFailedPanel->activeSelf();
}

void GameController::LevelFaildPanelActive() {
  // A win that has begun keeps both this panel and its ads away.
  if (LevelCompleted) return;
  if (!AdsRemoval::Bought()) ShowPanelAds();
  LevelFailedPanel->SetActive(true);
}

void GameController::ReviveFunction(bool timercheck) {
  // Stored because the ad ends later: RevivePlayFunction takes no argument and reads it from here.
  TimerCheck = timercheck;
  StoreManager::Instance->ShowRewardedWithText(StoreManager::kRewardRevive,
                                               "Revive Player Successfully");
}

void GameController::RevivePlayFunction() {
  // Moves the vehicle that PlaceVehicle chose at the start, going by the current player.
  Transform* vehicle = ChosenVehicle().VehicalObj->transform();
  vehicle->setPosition(RevivePosition->position());
  vehicle->setRotation(RevivePosition->rotation());
  DieCheck = false;
  PlayerSeat::locked = false;
  // Whichever panel led to the revive, closing the three together leaves FailureShown false.
  RevivePanel->SetActive(false);
  TimeOutPanel->SetActive(false);
  LevelFailedPanel->SetActive(false);
  // Set when the revive needs a fresh countdown. It gets one minute, and just in a level that is
  // timed.
  if (TimerCheck) {
    timercount = 1;
    if (PlayedRecord().TimeBase) StartCoroutine(TimerTD());
  }
}

void GameController::RetryFunction() {
  // Set before the routine starts, since a retry may come from the pause panel, where time stands
  // still.
  Time::timeScale = 1;
  LoadingPanel->SetActive(true);
  StartCoroutine(NextSceneTimeDelay());
}

Routine GameController::NextSceneTimeDelay() {
  // Gives the loading panel a moment on screen before the scene changes.
  co_await WaitForSeconds(0.22);
  Debug::Log("Next Scene______");
  SceneManager::LoadScene("LoadingScene");
}

void GameController::LoadNextScene() {
  SceneManager::LoadScene("LoadingScene");
}

void GameController::LoadHomeScene() {
  Time::timeScale = 1;
  environment = FindEnvironment();
  // The city outlives this scene, so it has to be hidden by hand or it would still be there behind
  // the menu. ShowEnvironment brings it back.
  environment->Environment->SetActive(false);
  MediationSdk::Instance()->HideRectBanner();
  SceneManager::LoadScene("MainMenu");
}

void GameController::PauseF() {
  PlayButtonSound();
  Time::timeScale = 0;
  // Time and seat are stopped together here, and ResumeF releases both.
  PlayerSeat::locked = true;
  PausePanel->SetActive(true);
  if (!AdsRemoval::Bought()) ShowPanelAds();
}

void GameController::ResumeF() {
  PlayButtonSound();
  Time::timeScale = 1;
  PlayerSeat::locked = false;
  // Closes the banner PauseF may have opened; the interstitial has no such step.
  MediationSdk::Instance()->HideRectBanner();
  PausePanel->SetActive(false);
}

void GameController::CoinSound() {
  coinSound->Play();
}

// Doesn't ask whether ads were bought off; each caller tests AdsRemoval::Bought first.
void GameController::ShowPanelAds() {
  ObjectRef<MediationSdk> ads = MediationSdk::Instance();
  ads->ShowRectBanner();
  ads->ShowInterstitial();
}

// ---------------------------------------------------------------- vehicle switching

void GameController::ActivateBike() {
  // The fade starts before the routine, which waits a second so that the exchange happens behind
  // it.
  FadeInFadeOutPanel->SetActive(true);
  StartCoroutine(SwitchVehicle(true));
}

void GameController::ActivateHelicopter() {
  FadeInFadeOutPanel->SetActive(true);
  StartCoroutine(SwitchVehicle(false));
}

Routine GameController::SwitchVehicle(bool toBike) {
  co_await WaitForSeconds(1);
  // The player object must stay last in both arrays: the minimap takes its target from on[2].
  ObjectRef<GameObject> on[3] = {BikeCam, BikeControls, bikePlayer};
  ObjectRef<GameObject> off[3] = {HelicopterCam, HelicopterControls, HelicopterPlayer};
  // Exchanges the contents of the arrays, so the lines below serve both directions.
  if (!toBike) std::swap(on, off);
  for (auto& o : on) o->SetActive(true);
  for (auto& o : off) o->SetActive(false);
  // After the exchange this is bikePlayer or HelicopterPlayer, whichever has just been switched
  // on.
  miniMap->target = on[2]->transform();
  // Leaves the new camera and controls a second to settle before the fade panel goes away.
  co_await WaitForSeconds(1);
  FadeInFadeOutPanel->SetActive(false);
}
