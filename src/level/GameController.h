// GameController.h — the level controller of the gameplay scene: sets the level up by play
// mode, types the briefing, runs the countdown and the free-roaming task offers, ends the
// level (rewards, unlock, failure, revive), pauses, and switches the player's vehicle.
#pragma once
#include <string>
#include <vector>

#include "level/EnvironmentScript.h"
#include "level/LevelRecords.h"
#include "platform/media/AudioSource.h"
#include "platform/runtime/Behaviour.h"
#include "platform/ui/Text.h"
#include "platform/vehicles/MiniMap.h"
#include "services/RewardSubscription.h"

class GameController : public Behaviour {
public:
  static inline ObjectRef<GameController> Instance;  // the controller of the loaded level

  ObjectRef<MiniMap> miniMap;                        // follows the player's active vehicle
  std::vector<VehicalClass> vehicalclass;            // one per character
  ObjectRef<Transform> RevivePosition;               // where a revived vehicle is put
  ObjectRef<GameObject> TimeOutPanel;                // shown when the countdown ends
  ObjectRef<GameObject> TimeOutAdsButton;            // rewarded revive of the time-out panel
  ObjectRef<GameObject> LevelCompleteWatchAdButton;  // doubled reward
  ObjectRef<GameObject> ReviveLevelFButton;          // rewarded revive of the revive panel
  ObjectRef<GameObject> RevivePanel;                 // revive offer after a failure
  ObjectRef<GameObject> InfoPanel;                   // slides in and out by its animator
  std::string HomeSceneName, NextSceneName;          // carried, not read
  ObjectRef<GameObject> MainMenuPanel;               // hidden when the end cut-scene starts
  ObjectRef<GameObject> CutScenePanel;
  ObjectRef<Text> CutSceneText;  // the end description is typed here
  ObjectRef<GameObject> LevelCompletePanel;
  ObjectRef<GameObject> LevelFailedPanel;
  ObjectRef<GameObject> PausePanel;
  ObjectRef<GameObject> LoadingPanel;      // shown on retry
  ObjectRef<GameObject> DescriptionPanel;  // the briefing, closed by StartGame
  ObjectRef<Text> DescriptionText;         // briefing text, typed letter by letter
  ObjectRef<GameObject> StartGameButton;   // shown once the briefing is typed
  ObjectRef<Text> RewardText, TaskRewardText, TotalRewardText;  // level-complete panel
  ObjectRef<Text> TimerText;                                    // the countdown display
  ObjectRef<Text> LevelText;                                    // heading of the briefing
  ObjectRef<GameObject> TimerObject;                    // holds the display; timed levels only
  int TaskCount = 0;                                    // tasks paid in the level reward
  std::vector<LevelDetail> levelDetail;                 // the level table
  float timercount = 0;                                 // minutes left on the countdown
  ObjectRef<GameObject> FadeInFadeOutPanel;             // full-screen fade
  ObjectRef<GameObject> EndGameObj;                     // root of the end cut-scene
  ObjectRef<GameObject> BikeController, CarController;  // player controls, hidden at the end
  bool DieCheck = false;                                // freezes the countdown
  // The goal is reached or the level-complete sequence has begun: the countdown stops and no
  // failure panel opens.
  bool LevelCompleted = false;
  ObjectRef<EnvironmentScript> environment;      // the city found at start
  ObjectRef<GameObject> bikeBtn, HelicopterBtn;  // vehicle switches, shown with a task
  ObjectRef<AudioSource> coinSound;              // coin pick-up
  ObjectRef<GameObject> Descriptionpanel;        // second briefing reference, mode 2
  std::vector<ObjectRef<GameObject>> Tasks;      // task objects, 1..19 are offered
  ObjectRef<GameObject> iButton;                 // information button
  ObjectRef<GameObject> TimerPanel;
  ObjectRef<GameObject> BikeCam, BikeControls, bikePlayer;
  ObjectRef<GameObject> HelicopterCam, HelicopterControls, HelicopterPlayer;
  bool InfoCheck = true;             // the info panel moves in next
  int totalR = 0;                    // total reward of the completed level
  ObjectRef<GameObject> nextBtn;     // next-level button
  bool TimerCheck = false;           // the pending revive restarts the countdown
  int Index = 0;                     // the current task
  ObjectRef<GameObject> AlertPanel;  // task offer
  ObjectRef<GameObject> AbortMissionBtn;

  // Level start.
  void StartGame();
  // Tasks and the information panel.
  void ActivateTask();
  void Accept();
  void LoadRandomTask();
  void Decline();
  void AbortMission();
  void InfoFunction();
  // Level outcome.
  void TaskComplete();
  // The goal is reached and the ending follows shortly: from now on the level is won, unless a
  // failure panel is already open.
  void GoalReached();
  void LevelCompleteF();
  void LevelCompleteWatcAdFunction();
  void LevelCompleteGetReward();
  void LevelFailedF();
  void LevelFaildPanelActive();
  void ReviveFunction(bool timercheck);
  void RevivePlayFunction();
  void RetryFunction();
  void LoadHomeScene();
  void LoadNextScene();
  void PauseF();
  void ResumeF();
  void CoinSound();
  // Vehicle switching.
  void ActivateBike();
  void ActivateHelicopter();

  static void Describe(TypeBuilder<GameController>& t);

protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

private:
  LevelDetail& Record(int index);
  LevelDetail& PlayedRecord();
  VehicalClass& ChosenVehicle();

  // Shared steps of the start.
  void ShowEnvironment();
  void SetUpCountdown(bool timed, float minutes);
  void PlaceVehicle(const ObjectRef<Transform>& spawn);
  void StartBriefing(LevelDetail& record, const char* routine);
  void SetRewardedButtons();
  void ReportLevelStart();
  void StartFixedMission(int mission, const char* briefing);
  void StartMode1();
  void StartMode2();

  Routine PlayText();
  Routine PlayText2();
  Routine PlayText3();
  Routine TypeBriefing(std::string text);
  Routine delayInOpenWorldMode();
  Routine TimerTD();
  Routine OfferDelay();
  Routine LevelCompleteTimeDelay();
  Routine TypingTextTimeDelay();
  Routine LevelFailedTimeDelay();
  bool FailureShown() const;  // a revive, time-out or failed panel is open
  Routine NextSceneTimeDelay();
  Routine SwitchVehicle(bool toBike);

  void RewardArrived();  // grants the shop's reward kinds that act on the level
  void ShowPanelAds();

  RewardSubscription reward_;
};
