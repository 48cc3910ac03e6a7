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

  // Of the last frame: the shapes in the loaded scenes, and those inside the view and drawn.
  int shapes() const { return shapesFound_; }
  int drawn() const { return drawn_; }

private:
  struct Shape {
    unsigned vertexArray = 0, vertices = 0, indices = 0;
    int count = 0;
    float radius = 0;  // of the sphere round the origin that holds every vertex
  };

  TextureCache& textures_;
  unsigned program_ = 0;
  std::array<Shape, 5> shapes_;
  int shapesFound_ = 0, drawn_ = 0;
  ObjectRef<Camera> reported_;  // the camera whose clip planes were last logged as unusable
};
