/*
 * Ties each mesh kind to its scene-file name by position in one table, so the names must keep the
 * enum's order.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/runtime/EnumNames.h"

namespace {
constexpr EnumNames<PrimitiveMesh, kMeshKinds> kNames{
    {"box", "sphere", "cylinder", "capsule", "plane", "car", "carGlass", "bus", "busGlass",
     "motorbike", "helicopter", "rotor", "figure", "rider", "arm", "wheel"}};
}

ValueType Codec<PrimitiveMesh>::Make() {
  return EnumValueType<kNames>("mesh");
}
