/*
 * Adds the camera and the mesh renderer to a type registry.
 */
#include "platform/render/RenderTypes.h"

#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"

void RegisterRenderTypes(TypeRegistry& r) {
  r.Add<Camera>().Add<MeshRenderer>();
}
