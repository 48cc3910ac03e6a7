// LevelRecords.h — configuration records of the gameplay scene, set per scene.
#pragma once
#include <string>
#include <vector>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Transform.h"

// One level.
struct LevelDetail {
  ObjectRef<Transform> PlayerSpawnPoint;  // where the player's vehicle starts
  bool TimeBase = false;                  // the level has a countdown
  float Time = 0;                         // its length in minutes
  std::string Description;                // briefing typed at start
  ObjectRef<GameObject> LevelObj;         // the level's content, shown at start
  int WinReward = 0;                      // coins for completing it
  int PerTaskReward = 0;                  // coins per counted task
  int TotalTask = 0;                      // carried, not read
  std::string EndGameDescription;         // typed during the end cut-scene

  static void Describe(TypeBuilder<LevelDetail>& t) {
    t.Field<&LevelDetail::PlayerSpawnPoint>("PlayerSpawnPoint")
        .Field<&LevelDetail::TimeBase>("TimeBase")
        .Field<&LevelDetail::Time>("Time")
        .Field<&LevelDetail::Description>("Description")
        .Field<&LevelDetail::LevelObj>("LevelObj")
        .Field<&LevelDetail::WinReward>("WinReward")
        .Field<&LevelDetail::PerTaskReward>("PerTaskReward")
        .Field<&LevelDetail::TotalTask>("TotalTask")
        .Field<&LevelDetail::EndGameDescription>("EndGameDescription");
  }
};

// One character's vehicle.
struct VehicalClass {
  ObjectRef<GameObject> VehicalObj;  // the vehicle
  ObjectRef<GameObject> CamObj;      // its camera
  ObjectRef<GameObject> Controller;  // its on-screen controls
  bool BikeCheck = false;            // carried, not read

  static void Describe(TypeBuilder<VehicalClass>& t) {
    t.Field<&VehicalClass::VehicalObj>("VehicalObj")
        .Field<&VehicalClass::CamObj>("CamObj")
        .Field<&VehicalClass::Controller>("Controller")
        .Field<&VehicalClass::BikeCheck>("BikeCheck");
  }
};

// One character's model in the level, and the rider the motorbikes take for it.
struct CharacterBody {
  ObjectRef<GameObject> Character;
  ObjectRef<Transform> BikeMan;

  static void Describe(TypeBuilder<CharacterBody>& t) {
    t.Field<&CharacterBody::Character>("Character").Field<&CharacterBody::BikeMan>("BikeMan");
  }
};

// The enemy a character faces.
struct EnemyDetail {
  ObjectRef<GameObject> Enemy;  // shown at start
  int Index = 0;                // which enemy vehicle the end cut-scene shows

  static void Describe(TypeBuilder<EnemyDetail>& t) {
    t.Field<&EnemyDetail::Enemy>("Enemy").Field<&EnemyDetail::Index>("Index");
  }
};

// One play mode's levels, one entry per level in each list.
struct ModeClass {
  std::vector<ObjectRef<GameObject>> NlevelClObj;  // the level's objective content
  std::vector<ObjectRef<GameObject>> SpawnPoints;  // where the player starts
  std::vector<std::string> Instructions;           // the briefing text

  static void Describe(TypeBuilder<ModeClass>& t) {
    t.Field<&ModeClass::NlevelClObj>("NlevelClObj")
        .Field<&ModeClass::SpawnPoints>("SpawnPoints")
        .Field<&ModeClass::Instructions>("Instructions");
  }
};
