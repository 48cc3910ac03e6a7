// SceneRenderer.h — draws the loaded scenes' MeshRenderers as the deepest active Camera sees
// them (the first of equal depth): the shapes lit by a sun that casts shadows over the area
// round the camera, fading into the haze with distance, and the sky wherever they leave it.
#pragma once
#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "desktop/GlProgram.h"
#include "desktop/MultisampleTarget.h"
#include "desktop/ShadowMap.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Object.h"

class VehicleLook;
class TextureCache;

// One shape of this frame, where the walk over the loaded objects found it.
struct ShapeDraw {
  const MeshRenderer* renderer;
  glm::mat4 model;
  float reach = 0;  // the radius round the object's origin that holds the whole shape
  float depth = 0;  // distance along the view, or from the sun: the order it is drawn in
  float layer = 0;  // flat ground's drawing order (SceneRenderer.cpp's GroundLayer)
};

class SceneRenderer {
public:
  // Needs the OpenGL context current; shaderPrefix is its version line (Window::shaderPrefix),
  // samples the most a pixel takes for smooth edges.
  SceneRenderer(TextureCache& textures, const std::string& shaderPrefix, int samples);
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;
  ~SceneRenderer();

  // Clears the frame to the camera's background and draws, multisampled where the context
  // can; width and height in pixels.
  void Draw(int width, int height);

  // Of the last frame: the shapes in the loaded scenes, and those inside the view and drawn.
  int shapes() const { return shapesFound_; }
  int drawn() const { return drawn_; }
  int particles() const { return particles_; }
  int samples() const { return view_.samples(); }  // a pixel's, 0 without multisampling

private:
  struct Shape {
    unsigned vertexArray = 0, vertices = 0, indices = 0;
    int count = 0;
    float radius = 0;           // of the sphere round the origin that holds every vertex
    glm::vec3 low{0}, high{0};  // the box that holds every vertex
  };

  // The shapes in their order, as instances of their kinds; `lit` for the view (textures,
  // facing), not for the sun's depths.
  void DrawRuns(const std::vector<ShapeDraw>& draws, bool lit);
  // The instance attributes of the bound shape, from the instance `first` on.
  void PointInstances(size_t first);
  void DrawView(int width, int height);
  // The vehicles' smoke, dust and sparks over the shapes.
  void DrawParticles(const std::vector<const VehicleLook*>& sources,
                     const glm::mat4& viewProjection, float pixelsPerMetre, glm::vec3 eye,
                     glm::vec3 haze, glm::vec2 fogRange);
  // Returns the depths to look shadows up in.
  unsigned DrawSunDepths(const std::vector<ShapeDraw>& draws, const glm::mat4& sunViewProjection);
  void DrawSky(const glm::mat4& viewProjection, glm::vec3 eye, glm::vec3 sky, glm::vec3 haze);

  TextureCache& textures_;
  GlProgram shapeProgram_, depthProgram_, skyProgram_, particleProgram_;
  ShadowMap sunDepths_;
  // Last frame's shadow casters: where each stood, and for how many frames before that. A
  // caster goes into the sun's still layer once it has stood still for kSettledFrames, so that
  // one moved by the fixed physics steps, which some frames have none of, stays out of it.
  struct Placing {
    glm::mat4 model;
    int stillFor = 0;
  };
  static constexpr int kSettledFrames = 30;
  std::unordered_map<const MeshRenderer*, Placing> placed_;
  uint64_t stillKey_ = 0;  // the Fingerprint of what the still layer holds
  MultisampleTarget view_;
  std::array<Shape, kMeshKinds> shapes_;
  unsigned instances_ = 0;                // this pass's instances, filled before each list is drawn
  unsigned pointArray_ = 0, points_ = 0;  // this frame's particles
  unsigned skyArray_ = 0;                 // the sky's triangle needs no vertices, but a bound array
  unsigned repeating_ = 0;                // the scene's texture sampler
  int shapesFound_ = 0, drawn_ = 0, particles_ = 0;
  ObjectRef<Camera> reported_;  // the camera whose clip planes were last logged as unusable
};
