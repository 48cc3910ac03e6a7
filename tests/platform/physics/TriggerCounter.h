// TriggerCounter.h — a test component that counts the trigger calls its object receives.
#pragma once
#include <string>

#include "platform/physics/Collider.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Runtime.h"

class TriggerCounter : public Behaviour {
public:
  int enters = 0, stays = 0, exits = 0;
  std::string last;  // the other collider's object at the last call

  static void Describe(TypeBuilder<TriggerCounter>& t) {
    t.Field<&TriggerCounter::enters>("enters")
        .Field<&TriggerCounter::stays>("stays")
        .Field<&TriggerCounter::exits>("exits")
        .Field<&TriggerCounter::last>("last");
  }

  static void Register() { Runtime::Get().types().Add<TriggerCounter>(); }

protected:
  void OnTriggerEnter(Collider* c) override {
    ++enters;
    last = c->name();
  }
  void OnTriggerStay(Collider* c) override {
    ++stays;
    last = c->name();
  }
  void OnTriggerExit(Collider* c) override {
    ++exits;
    last = c->name();
  }
};
