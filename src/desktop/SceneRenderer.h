// SceneRenderer.h — draws the loaded scenes' MeshRenderers, lit by a sun, as the deepest
// active Camera sees them (the first of equal depth).
#pragma once
#include <array>

#include "platform/render/Camera.h"
#include "platform/runtime/Object.h"

class TextureCache;

class SceneRenderer {
public:
  explicit SceneRenderer(TextureCache& textures);  // needs the OpenGL context current
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;
  ~SceneRenderer();

  // Clears the frame to the camera's background and draws; width and height in pixels.
  void Draw(int width, int height);

private:
  struct Shape {
    unsigned vertexArray = 0, vertices = 0, indices = 0;
    int count = 0;
  };

  TextureCache& textures_;
  unsigned program_ = 0;
  std::array<Shape, 5> shapes_;
  ObjectRef<Camera> reported_;  // the camera whose clip planes were last logged as unusable
};
