// ModelShapes.h — the low-poly vehicles and people a MeshRenderer can draw, built in code from
// parts, life-size as MeshRenderer.h describes them.
#pragma once
#include "platform/render/PrimitiveShapes.h"

class ModelShapes {
public:
  // One of the built kinds (from Car on); a primitive kind gives an empty shape.
  static ShapeData Make(PrimitiveMesh mesh);
};
