// ShadowMap.h — the sun's view of the area round the camera as depths, which the scene's
// shader compares against to tell sunlit from shadowed. What stands still is kept in a layer
// of its own, drawn again only when it changes; what moves is drawn over a copy of it, copied
// again only where the moving shapes were drawn before.
#pragma once
#include <glm/glm.hpp>

class ShadowMap {
public:
  static constexpr int kSize = 1024;          // texels a side
  static constexpr float kHalfWidth = 60;     // metres from the area's centre to its edge
  static constexpr float kSunDistance = 300;  // how far up the sun's view starts
  static constexpr float kStep = 8;           // metres the area moves by as the camera does

  ShadowMap();  // needs the OpenGL context current
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;
  ~ShadowMap();

  // The sun's view and projection over the square round `centre`, moved in steps of kStep
  // along the ground (so that the still layer lasts while the camera moves a little) and by
  // whole texels (so that shadow edges do not crawl).
  static glm::mat4 SunViewProjection(glm::vec3 centre, glm::vec3 towardsSun);

  // A rectangle of texels, from x0, y0 up to (not including) x1, y1.
  struct Texels {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x0 >= x1 || y0 >= y1; }
    Texels& operator|=(const Texels& other);
  };
  // The texels the depths of a shape within `radius` of `centre` fall in.
  static Texels Footprint(const glm::mat4& sunViewProjection, glm::vec3 centre, float radius);

  // Binds the still layer's target and clears it; the caller draws what stands still, then
  // calls End, which binds again the frame that was bound before.
  void BeginStill();
  // Binds the whole map's target, the still layer copied into it wherever it differs; the
  // caller draws what moves, within `area`, then calls End.
  void BeginMoving(const Texels& area);
  void End();
  unsigned stillDepths() const { return still_.depth; }
  unsigned allDepths() const { return all_.depth; }

private:
  struct Target {
    unsigned framebuffer = 0, depth = 0;
  };
  static Target Make();
  static void Release(Target& t);
  void Bind(const Target& t);

  Target still_, all_;
  Texels stale_;  // where the whole map differs from the still layer
  unsigned previous_ = 0;
};
