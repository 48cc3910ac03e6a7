// TaskBrief.h — the text of a free-ride task, written into the level's mission strip when the
// task is switched on, so that an accepted task says where to go.
#pragma once
#include <string>

#include "platform/runtime/Behaviour.h"

class TaskBrief : public Behaviour {
public:
  std::string text;  // where to go and what for

  static void Describe(TypeBuilder<TaskBrief>& t) { t.Field<&TaskBrief::text>("text"); }

protected:
  void OnEnable() override;
};
