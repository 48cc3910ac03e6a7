#include "platform/render/MeshRenderer.h"

#include "platform/runtime/EnumNames.h"

namespace {
constexpr EnumNames<PrimitiveMesh, 5> kNames{{"box", "sphere", "cylinder", "capsule", "plane"}};
}

ValueType Codec<PrimitiveMesh>::Make() {
  return EnumValueType<kNames>("mesh");
}
