// PlayerSeat.h — which vehicle the player's keys and on-screen controls drive: of the vehicles
// switched on that are open to the player, the one switched on last (a vehicle switched to
// takes over; the one left behind stays where it is and no longer obeys). While the seat is
// locked (a level that is over, a pause) no vehicle takes the player's input, so it brakes.
#pragma once
#include <functional>

class Behaviour;

class PlayerSeat {
public:
  // A vehicle switched on joins; `open` says whether the player may drive it now (not while
  // its AI drives it, or while its player control is off).
  static void Enter(Behaviour* vehicle, std::function<bool()> open);
  static void Leave(const Behaviour* vehicle);
  static bool Drives(const Behaviour* vehicle);
  // The vehicle the player's input drives now, locked or not; nullptr when none is open.
  static Behaviour* Occupied();

  static inline bool locked = false;
  static void Register();  // the lock as a class-wide value; a restart empties the seat
};
