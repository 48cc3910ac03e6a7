// ShadowMap.h — the sun's view of the area round the camera as depths, which the scene's
// shader compares against to tell sunlit from shadowed.
#pragma once
#include <glm/glm.hpp>

class ShadowMap {
public:
  static constexpr int kSize = 1024;          // texels a side
  static constexpr float kHalfWidth = 60;     // metres from the area's centre to its edge
  static constexpr float kSunDistance = 300;  // how far up the sun's view starts

  ShadowMap();  // needs the OpenGL context current
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;
  ~ShadowMap();

  // The sun's view and projection over the square round `centre`, moved by whole texels
  // so that shadow edges do not crawl as the camera moves.
  static glm::mat4 SunViewProjection(glm::vec3 centre, glm::vec3 towardsSun);

  // Binds the depth target and clears it; the caller draws the casters, then calls End, which
  // binds again the frame that was bound before.
  void Begin();
  void End();
  unsigned texture() const { return depth_; }

private:
  unsigned framebuffer_ = 0, depth_ = 0, previous_ = 0;
};
