// TipLine.h — a line of tips on a waiting screen: its text shows each tip in turn, a new one
// every `interval` seconds of game time, starting with the first when shown.
#pragma once
#include <string>
#include <vector>

#include "platform/runtime/Behaviour.h"
#include "platform/ui/Text.h"

class TipLine : public Behaviour {
public:
  ObjectRef<Text> text;
  std::vector<std::string> tips;
  float interval = 4;  // seconds each tip stays

  static void Describe(TypeBuilder<TipLine>& t) {
    t.Field<&TipLine::text>("text").Field<&TipLine::tips>("tips").Field<&TipLine::interval>(
        "interval");
  }

protected:
  void OnEnable() override;
  void Update() override;

private:
  void Show();
  float shown_ = 0;  // seconds the current tip has been up
  size_t next_ = 0;  // the tip shown next
};
