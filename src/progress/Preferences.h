// Preferences.h — the persisted progress record. Every Instance() is a record freshly loaded
// from the key-value store; every assignment writes all six values back at once.
#pragma once

class Preferences {
public:
  static Preferences Instance();

  int Coin() const { return _coin; }
  int Sound() const { return _sound; }
  int Music() const { return _music; }
  int PlayerLocked() const { return _playerLocked; }  // of GameManager's CurrentPlayer
  int Level() const { return _level; }
  int UnlockLevel() const { return _unlockLevel; }

  void SetCoin(int v) { Assign(_coin, v); }
  void SetSound(int v) { Assign(_sound, v); }
  void SetMusic(int v) { Assign(_music, v); }
  void SetPlayerLocked(int v) { Assign(_playerLocked, v); }
  void SetLevel(int v) { Assign(_level, v); }
  void SetUnlockLevel(int v) { Assign(_unlockLevel, v); }

  // Erases the whole store, flushes it and reloads: every value becomes 0.
  void Reset();

private:
  Preferences() = default;
  void Assign(int& field, int v) {
    field = v;
    Save();
  }
  void Load();
  void Save();

  int _coin = 0;
  int _sound = 0;
  int _music = 0;
  int _playerLocked = 0;
  int _level = 0;
  int _unlockLevel = 0;
};
