// Ponit.h — a point of a route that something can claim; free again whenever it starts.
#pragma once
#include "platform/runtime/Behaviour.h"

class Ponit : public Behaviour {
public:
  bool Assigned = false;

  static void Describe(TypeBuilder<Ponit>& t) { t.Field<&Ponit::Assigned>("Assigned"); }

protected:
  void Start() override { Assigned = false; }
};
