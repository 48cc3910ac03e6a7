// AnimatorParameter.h — one named animator parameter, a bool or a float. In scene files a
// boolean defines a bool parameter and a number a float one; once defined, a parameter
// keeps its kind.
#pragma once
#include "platform/runtime/Reflection.h"

struct AnimatorParameter {
  enum class Kind { Unset, Bool, Float };
  Kind kind = Kind::Unset;
  float value = 0;  // 0 or 1 for a bool
};

template <>
struct Codec<AnimatorParameter> {
  static ValueType Make();
};
