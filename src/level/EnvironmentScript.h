// EnvironmentScript.h — holds the city environment, which outlives the gameplay scenes: the
// first holder survives scene loads, and a holder in a later copy of its scene removes
// itself, so there is only ever one city.
#pragma once
#include "platform/runtime/Behaviour.h"

class EnvironmentScript : public Behaviour {
public:
  ObjectRef<GameObject> Environment;  // the city's content, shown while a level plays

  static void Describe(TypeBuilder<EnvironmentScript>& t) {
    t.Field<&EnvironmentScript::Environment>("Environment");
  }

protected:
  void Start() override;

private:
  static inline ObjectRef<EnvironmentScript> kept_;
};
