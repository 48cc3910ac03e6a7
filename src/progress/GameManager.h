// GameManager.h — the run state: which character and which level, for as long as the process
// lives; never persisted.
#pragma once

class GameManager {
public:
  static GameManager& Instance();

  int CurrentPlayer = 0;  // index of the chosen character
  int CurrentLevel = 0;   // 0-based index of the level being played

  // Adds to the stored balance and returns the balance read back from the store.
  int AddCoin(int coin);
  // The same, subtracting; the caller checks the balance first.
  int SubCoin(int coin);
};
