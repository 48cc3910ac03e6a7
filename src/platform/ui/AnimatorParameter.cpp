/*
 * Converts an animator parameter to and from a plain scene value, the first value read fixing its
 * kind.
 */
#include "platform/ui/AnimatorParameter.h"

ValueType Codec<AnimatorParameter>::Make() {
  ValueType t{.name = "animator parameter"};
  t.read = [](void* o, const Value& v, ReadContext&) {
    auto& p = *static_cast<AnimatorParameter*>(o);
    using Kind = AnimatorParameter::Kind;
    // An Unset parameter passes either test: true becomes {Bool, 1} and 2.5 becomes {Float, 2.5}.
    // A number offered to a Bool then ends in the mismatch, leaving the parameter unchanged.
    if (v.isBool() && p.kind != Kind::Float) {
      p = {Kind::Bool, v.asBool() ? 1.0f : 0.0f};
    } else if (v.isNumber() && p.kind != Kind::Bool) {
      p = {Kind::Float, static_cast<float>(v.asNumber())};
    } else {
      reflection_detail::Mismatch(p.kind == Kind::Bool    ? "a boolean"
                                  : p.kind == Kind::Float ? "a number"
                                                          : "a boolean or a number",
                                  v);
    }
  };
  t.write = [](const void* o) {
    const auto& p = *static_cast<const AnimatorParameter*>(o);
    if (p.kind == AnimatorParameter::Kind::Bool) return Value(p.value != 0);
    return Value(static_cast<double>(p.value));
  };
  return t;
}
