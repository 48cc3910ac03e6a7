#include "platform/render/MeshRenderer.h"

#include <array>
#include <string_view>

namespace {
constexpr std::array<std::string_view, 5> kNames = {"box", "sphere", "cylinder", "capsule",
                                                    "plane"};
}

ValueType Codec<PrimitiveMesh>::Make() {
  ValueType t{.name = "mesh", .textual = true};
  t.read = [](void* o, const Value& v, ReadContext&) {
    if (v.isString())
      for (size_t i = 0; i < kNames.size(); ++i)
        if (v.asString() == kNames[i]) {
          *static_cast<PrimitiveMesh*>(o) = PrimitiveMesh(i);
          return;
        }
    reflection_detail::Mismatch("box, sphere, cylinder, capsule or plane", v);
  };
  t.write = [](const void* o) {
    return Value(std::string(kNames[size_t(*static_cast<const PrimitiveMesh*>(o))]));
  };
  return t;
}
