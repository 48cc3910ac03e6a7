// DontDestroyOnLoad.h — keeps the first object that carries it alive across scene loads;
// every later carrier, in whatever scene, removes itself.
#pragma once
#include "platform/runtime/Behaviour.h"

// The class shares its name with the runtime's free function; outside the class, name the
// type as `class DontDestroyOnLoad` and call the function as `::DontDestroyOnLoad(object)`.
class DontDestroyOnLoad : public Behaviour {
public:
  static inline bool created = false;  // a carrier has survived already, this process

  static void Describe(TypeBuilder<DontDestroyOnLoad>&) {}

protected:
  void Awake() override;
};
