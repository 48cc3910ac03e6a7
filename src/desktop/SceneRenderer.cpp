#include "desktop/SceneRenderer.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <glm/glm.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <limits>
#include <stdexcept>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "desktop/SceneShaders.h"
#include "desktop/TextureCache.h"
#include "platform/media/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PrimitiveShapes.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/Transform.h"
#include "platform/vehicles/VehicleLook.h"

namespace {
// The sun stands high, behind the viewer's left shoulder when looking along +z.
const glm::vec3 kTowardsSun = glm::normalize(glm::vec3(-0.35f, 1.0f, -0.45f));
const glm::vec4 kNoCameraColor{0.08f, 0.08f, 0.1f, 1};
const glm::vec3 kHazeWhite{0.9f, 0.92f, 0.95f};
constexpr float kHazeStart = 120, kHazeFull = 480;  // metres from the eye

glm::mat4 LocalMatrix(const Transform& t) {
  const Quaternion& q = t.localRotation();
  glm::mat4 m =
      glm::translate(glm::mat4(1), {t.localPosition().x, t.localPosition().y, t.localPosition().z});
  m *= glm::mat4_cast(glm::quat(q.w, q.x, q.y, q.z));
  return glm::scale(m, {t.localScale().x, t.localScale().y, t.localScale().z});
}

// The six planes of the view's frustum, each pointing inwards (x, y, z, distance).
std::array<glm::vec4, 6> FrustumPlanes(const glm::mat4& viewProjection) {
  glm::mat4 m = glm::transpose(viewProjection);
  std::array<glm::vec4, 6> planes{m[3] + m[0], m[3] - m[0], m[3] + m[1],
                                  m[3] - m[1], m[3] + m[2], m[3] - m[2]};
  for (glm::vec4& p : planes) p /= glm::length(glm::vec3(p));
  return planes;
}

bool OutsideView(const std::array<glm::vec4, 6>& planes, glm::vec3 centre, float radius) {
  return std::any_of(planes.begin(), planes.end(), [&](const glm::vec4& p) {
    return glm::dot(glm::vec3(p), centre) + p.w < -radius;
  });
}

bool OutsideView(const std::array<glm::vec4, 6>& planes, const ShapeDraw& d) {
  return OutsideView(planes, glm::vec3(d.model[3]), d.reach);
}

// The shape's radius scaled by the object's longest axis.
float Reach(const glm::mat4& model, float shapeRadius) {
  float longest = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                            glm::length(glm::vec3(model[2]))});
  return shapeRadius * longest;
}

// How far the box from `low` to `high`, placed by `model`, reaches along the unit `direction`.
float Extent(const glm::mat4& model, glm::vec3 low, glm::vec3 high, glm::vec3 direction) {
  float extent = glm::dot(glm::vec3(model[3]), direction);
  for (int axis = 0; axis < 3; ++axis) {
    float along = glm::dot(glm::vec3(model[axis]), direction);
    extent += std::max(along * low[axis], along * high[axis]);
  }
  return extent;
}

// Flat ground (planes lying down, and slabs far wider than they are tall: the ground itself,
// pavements, lawns) in layers, before every other shape: the higher its top, the lower the
// key, in centimetres.
float GroundLayer(const glm::mat4& model, glm::vec3 low, glm::vec3 high) {
  auto across = [&](glm::vec3 axis) {
    return Extent(model, low, high, axis) + Extent(model, low, high, -axis);
  };
  float tall = across({0, 1, 0}), wide = std::min(across({1, 0, 0}), across({0, 0, 1}));
  if (tall * 4 > wide) return std::numeric_limits<float>::max();
  return -std::round(Extent(model, low, high, {0, 1, 0}) * 100);
}

// What the sun's still layer was drawn from: its view, and each caster's kind and place.
uint64_t Fingerprint(const std::vector<ShapeDraw>& casters, const glm::mat4& sunViewProjection) {
  uint64_t hash = 14695981039346656037ull;  // FNV-1a
  auto mix = [&](const void* data, size_t size) {
    for (size_t i = 0; i < size; ++i) {
      hash ^= static_cast<const unsigned char*>(data)[i];
      hash *= 1099511628211ull;
    }
  };
  mix(glm::value_ptr(sunViewProjection), sizeof(glm::mat4));
  for (const ShapeDraw& d : casters) {
    mix(&d.renderer, sizeof(d.renderer));
    mix(&d.renderer->mesh, sizeof(d.renderer->mesh));
    mix(glm::value_ptr(d.model), sizeof(glm::mat4));
  }
  return hash;
}

bool Mirrored(const glm::mat4& model) {
  return glm::determinant(glm::mat3(model)) < 0;
}

// The view mirrors z, so a shape's outside reads clockwise on screen; a mirrored object turns
// it round once more.
void FaceOutwards(bool mirrored) {
  glFrontFace(mirrored ? GL_CCW : GL_CW);
}

// What the shaders read of each instance (SceneShaders.h, locations 3 to 12); a vertex's finish
// comes after them.
struct Instance {
  glm::mat4 model;
  glm::mat3 normalMatrix;
  glm::vec4 color;
  glm::vec4 texturePlacing;  // tiling, then offset
  float glow;
};
constexpr GLuint kModelAt = 3, kNormalAt = 7, kColorAt = 10, kPlacingAt = 11, kGlowAt = 12,
                 kFinishAt = 13;

// What the particle shader reads of each point.
struct Point {
  glm::vec3 position;
  glm::vec4 color;
  float size;
};

// The texture and its offset: the material's main texture when it has one, slid on by the
// texture's own flow (water) as game time passes.
std::pair<const Texture*, Vector2> Surface(const MeshRenderer& r) {
  const Material* m = r.material.get();
  const Texture* t = m && m->mainTexture() ? m->mainTexture() : r.texture.get();
  Vector2 offset = m ? m->mainTextureOffset() : Vector2{};
  if (t) {
    // Whole repeats dropped, so that the offset keeps its precision over hours of play.
    auto slid = [](float flow, float along) {
      double d = double(flow) * Time::time;
      return along + float(d - std::floor(d));
    };
    offset = {slid(t->flow.x, offset.x), slid(t->flow.y, offset.y)};
  }
  return {t, offset};
}

// What the walk over the loaded objects found.
struct Sighting {
  Camera* camera = nullptr;
  std::vector<ShapeDraw> draws;
  std::vector<const VehicleLook*> smoke;
};

void Walk(GameObject* o, const glm::mat4& parent, Sighting& seen) {
  if (!o->activeSelf()) return;
  glm::mat4 world = parent * LocalMatrix(*o->transform());
  for (Component* c : o->components()) {
    if (!c->enabled()) continue;
    if (auto* r = dynamic_cast<MeshRenderer*>(c)) {
      seen.draws.push_back({r, world});
    } else if (auto* look = dynamic_cast<const VehicleLook*>(c)) {
      if (!look->particles().empty()) seen.smoke.push_back(look);
    } else if (auto* camera = dynamic_cast<Camera*>(c);
               camera && (!seen.camera || camera->depth > seen.camera->depth)) {
      seen.camera = camera;
    }
  }
  for (Transform* child : o->transform()->children()) Walk(child->gameObject(), world, seen);
}

// A vertex attribute of `count` floats at `offset` in each Vertex of the bound buffer.
template <class Vertex>
void FloatAttribute(GLuint location, GLint count, size_t offset) {
  glEnableVertexAttribArray(location);
  glVertexAttribPointer(location, count, GL_FLOAT, GL_FALSE, GLsizei(sizeof(Vertex)),
                        reinterpret_cast<void*>(offset));
}
}  // namespace

SceneRenderer::SceneRenderer(TextureCache& textures, const std::string& shaderPrefix, int samples)
    : textures_(textures),
      shapeProgram_(shaderPrefix + SceneShaders::kView, SceneShaders::kShapeVertex,
                    SceneShaders::kShapeFragment),
      depthProgram_(shaderPrefix, SceneShaders::kDepthVertex, SceneShaders::kDepthFragment),
      skyProgram_(shaderPrefix, SceneShaders::kSkyVertex, SceneShaders::kSkyFragment),
      particleProgram_(shaderPrefix + SceneShaders::kView, SceneShaders::kParticleVertex,
                       SceneShaders::kParticleFragment),
      view_(samples) {
  // OpenGL ES always takes a point's size from its shader; desktop OpenGL when asked.
  if (shaderPrefix.find(" es") == std::string::npos) glEnable(GL_PROGRAM_POINT_SIZE);
  glGenVertexArrays(1, &pointArray_);
  glBindVertexArray(pointArray_);
  glGenBuffers(1, &points_);
  glBindBuffer(GL_ARRAY_BUFFER, points_);
  FloatAttribute<Point>(0, 3, offsetof(Point, position));
  FloatAttribute<Point>(1, 4, offsetof(Point, color));
  FloatAttribute<Point>(2, 1, offsetof(Point, size));
  glGenBuffers(1, &instances_);
  for (size_t i = 0; i < shapes_.size(); ++i) {
    ShapeData data = PrimitiveShapes::Make(PrimitiveMesh(i));
    Shape& s = shapes_[i];
    glGenVertexArrays(1, &s.vertexArray);
    glBindVertexArray(s.vertexArray);
    glGenBuffers(1, &s.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, s.vertices);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.vertices.size() * sizeof(ShapeVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &s.indices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(data.indices.size() * sizeof(uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    FloatAttribute<ShapeVertex>(0, 3, offsetof(ShapeVertex, position));
    FloatAttribute<ShapeVertex>(1, 3, offsetof(ShapeVertex, normal));
    FloatAttribute<ShapeVertex>(2, 2, offsetof(ShapeVertex, uv));
    FloatAttribute<ShapeVertex>(kFinishAt, 4, offsetof(ShapeVertex, finish));
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    for (GLuint at = kModelAt; at <= kGlowAt; ++at) {
      glEnableVertexAttribArray(at);
      glVertexAttribDivisor(at, 1);
    }
    PointInstances(0);
    s.count = int(data.indices.size());
    for (const ShapeVertex& v : data.vertices) {
      glm::vec3 at = glm::make_vec3(v.position);
      s.radius = std::max(s.radius, glm::length(at));
      s.low = glm::min(s.low, at);
      s.high = glm::max(s.high, at);
    }
  }
  glGenVertexArrays(1, &skyArray_);
  glBindVertexArray(0);
  // Scene textures repeat, so that an offset slides them round; the UI's stay clamped. One
  // mipmap level a pixel, blended within it: half the look-ups of blending two levels, which a
  // software renderer pays for in every textured pixel.
  glGenSamplers(1, &repeating_);
  glSamplerParameteri(repeating_, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glSamplerParameteri(repeating_, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glSamplerParameteri(repeating_, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  glSamplerParameteri(repeating_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

SceneRenderer::~SceneRenderer() {
  for (Shape& s : shapes_) {
    glDeleteBuffers(1, &s.vertices);
    glDeleteBuffers(1, &s.indices);
    glDeleteVertexArrays(1, &s.vertexArray);
  }
  glDeleteVertexArrays(1, &skyArray_);
  glDeleteBuffers(1, &instances_);
  glDeleteBuffers(1, &points_);
  glDeleteVertexArrays(1, &pointArray_);
  glDeleteSamplers(1, &repeating_);
}

void SceneRenderer::PointInstances(size_t first) {
  const auto stride = GLsizei(sizeof(Instance));
  auto at = [&](size_t field) { return reinterpret_cast<void*>(first * sizeof(Instance) + field); };
  for (GLuint column = 0; column < 4; ++column)
    glVertexAttribPointer(kModelAt + column, 4, GL_FLOAT, GL_FALSE, stride,
                          at(offsetof(Instance, model) + column * sizeof(glm::vec4)));
  for (GLuint column = 0; column < 3; ++column)
    glVertexAttribPointer(kNormalAt + column, 3, GL_FLOAT, GL_FALSE, stride,
                          at(offsetof(Instance, normalMatrix) + column * sizeof(glm::vec3)));
  glVertexAttribPointer(kColorAt, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, color)));
  glVertexAttribPointer(kPlacingAt, 4, GL_FLOAT, GL_FALSE, stride,
                        at(offsetof(Instance, texturePlacing)));
  glVertexAttribPointer(kGlowAt, 1, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, glow)));
}

void SceneRenderer::DrawRuns(const std::vector<ShapeDraw>& draws, bool lit) {
  // Consecutive shapes of one kind, texture and facing go to the GPU in one call.
  struct Run {
    PrimitiveMesh mesh;
    unsigned texture;
    bool doubleSided, mirrored;
    size_t first = 0, count = 0;
  };
  std::vector<Instance> instances;
  std::vector<Run> runs;
  instances.reserve(draws.size());
  for (const ShapeDraw& d : draws) {
    const MeshRenderer& r = *d.renderer;
    auto [image, offset] = Surface(r);
    Run key{r.mesh, lit ? textures_.Get(image) : 0, lit && r.doubleSided, Mirrored(d.model)};
    if (runs.empty() || runs.back().mesh != key.mesh || runs.back().texture != key.texture ||
        runs.back().doubleSided != key.doubleSided || runs.back().mirrored != key.mirrored) {
      key.first = instances.size();
      runs.push_back(key);
    }
    ++runs.back().count;
    instances.push_back({d.model,
                         glm::inverseTranspose(glm::mat3(d.model)),
                         {r.color.r, r.color.g, r.color.b, r.color.a},
                         {r.tiling.x, r.tiling.y, offset.x, offset.y},
                         r.glow});
  }
  glBindBuffer(GL_ARRAY_BUFFER, instances_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instances.size() * sizeof(Instance)), instances.data(),
               GL_STREAM_DRAW);
  const int textured = lit ? shapeProgram_.Uniform("textured") : -1;
  for (const Run& run : runs) {
    if (lit) {
      FaceOutwards(run.mirrored);
      run.doubleSided ? glDisable(GL_CULL_FACE) : glEnable(GL_CULL_FACE);
      glUniform1i(textured, run.texture != 0);
      glBindTexture(GL_TEXTURE_2D, run.texture);
    }
    const Shape& s = shapes_[size_t(run.mesh)];
    glBindVertexArray(s.vertexArray);
    PointInstances(run.first);
    glDrawElementsInstanced(GL_TRIANGLES, s.count, GL_UNSIGNED_INT, nullptr, GLsizei(run.count));
  }
}

void SceneRenderer::Draw(int width, int height) {
  view_.Begin(width, height);
  DrawView(width, height);
  view_.End();
}

void SceneRenderer::DrawView(int width, int height) {
  Sighting seen;
  for (GameObject* root : Runtime::Get().roots()) Walk(root, glm::mat4(1), seen);
  Camera* camera = seen.camera;
  shapesFound_ = int(seen.draws.size());
  drawn_ = particles_ = 0;
  if (camera && !(camera->farClipPlane() > camera->nearClipPlane())) {
    if (reported_.get() != camera)
      Debug::LogError(camera->Label() + ": farClipPlane must lie beyond nearClipPlane");
    reported_ = camera;
    camera = nullptr;
  }
  glm::vec4 clear = kNoCameraColor;
  if (camera) {
    const Color& c = camera->backgroundColor;
    clear = {c.r, c.g, c.b, 1};
  }
  glClearColor(clear.r, clear.g, clear.b, clear.a);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (!camera || width <= 0 || height <= 0) return;

  // The game's axes are left-handed (z forward); OpenGL looks down -z, so the view flips z.
  Vector3 eye = camera->transform()->position();
  Quaternion q = camera->transform()->rotation();
  glm::quat turn(q.w, q.x, q.y, q.z);
  glm::mat4 view =
      glm::scale(glm::mat4(1), {1, 1, -1}) *
      glm::inverse(glm::translate(glm::mat4(1), {eye.x, eye.y, eye.z}) * glm::mat4_cast(turn));
  glm::mat4 projection =
      glm::perspective(glm::radians(camera->fieldOfView()), float(width) / float(height),
                       camera->nearClipPlane(), camera->farClipPlane());
  glm::mat4 viewProjection = projection * view;

  for (ShapeDraw& d : seen.draws)
    d.reach = Reach(d.model, shapes_[size_t(d.renderer->mesh)].radius);

  // The sun's depths over the ground ahead of the camera.
  glm::vec3 eyeAt(eye.x, eye.y, eye.z);
  glm::vec3 ahead = turn * glm::vec3(0, 0, 1);
  glm::vec3 centre =
      eyeAt + glm::normalize(glm::vec3(ahead.x, 0, ahead.z) + glm::vec3(0, 1e-4f, 0)) *
                  ShadowMap::kHalfWidth * 0.6f;
  centre.y = 0;
  glm::mat4 sunViewProjection = ShadowMap::SunViewProjection(centre, kTowardsSun);
  const unsigned sunDepths = DrawSunDepths(seen.draws, sunViewProjection);
  glViewport(0, 0, width, height);

  const auto frustum = FrustumPlanes(viewProjection);
  const float far = camera->farClipPlane();
  const glm::vec2 fogRange{std::min(kHazeStart, far * 0.5f), std::min(kHazeFull, far)};
  std::vector<ShapeDraw> opaque, seeThrough;
  for (ShapeDraw& d : seen.draws) {
    // Wholly in the haze, a shape would show as the haze's colour: the view ends there.
    if (OutsideView(frustum, d) ||
        glm::distance(eyeAt, glm::vec3(d.model[3])) - d.reach > fogRange.y)
      continue;
    d.depth = -(view * d.model[3]).z;
    const Shape& s = shapes_[size_t(d.renderer->mesh)];
    d.layer = GroundLayer(d.model, s.low, s.high);
    (d.renderer->color.a < 1 ? seeThrough : opaque).push_back(d);
  }
  drawn_ = int(opaque.size() + seeThrough.size());
  // Flat ground first, from its top layer down (the pavements before the roads, the roads before
  // the grass under them), then the other opaque shapes by kind and texture, each kind near to
  // far: hidden pixels fail the depth test before they are shaded. See-through shapes far to
  // near, as blending needs.
  std::sort(opaque.begin(), opaque.end(), [](const ShapeDraw& a, const ShapeDraw& b) {
    const MeshRenderer &ra = *a.renderer, &rb = *b.renderer;
    auto ta = Surface(ra).first, tb = Surface(rb).first;
    return std::tie(a.layer, ra.mesh, ta, ra.doubleSided, a.depth) <
           std::tie(b.layer, rb.mesh, tb, rb.doubleSided, b.depth);
  });
  std::sort(seeThrough.begin(), seeThrough.end(),
            [](const ShapeDraw& a, const ShapeDraw& b) { return a.depth > b.depth; });

  glm::vec3 sky(clear);
  glm::vec3 haze = glm::mix(sky, kHazeWhite, 0.45f);
  const GlProgram& p = shapeProgram_;
  glUseProgram(p.name());
  glUniformMatrix4fv(p.Uniform("viewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
  glUniformMatrix4fv(p.Uniform("sunViewProjection"), 1, GL_FALSE,
                     glm::value_ptr(sunViewProjection));
  glUniform3fv(p.Uniform("towardsSun"), 1, glm::value_ptr(kTowardsSun));
  glUniform3fv(p.Uniform("eye"), 1, glm::value_ptr(eyeAt));
  glUniform3fv(p.Uniform("skyColor"), 1, glm::value_ptr(sky));
  glUniform3fv(p.Uniform("hazeColor"), 1, glm::value_ptr(haze));
  glUniform2fv(p.Uniform("fogRange"), 1, glm::value_ptr(fogRange));
  glUniform1i(p.Uniform("shadowed"), 1);
  glUniform1i(p.Uniform("image"), 0);
  glUniform1i(p.Uniform("sunDepths"), 1);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, sunDepths);
  glActiveTexture(GL_TEXTURE0);
  glBindSampler(0, repeating_);

  // Opaque pixels are written, not blended: blending reads every pixel back.
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glUniform1i(p.Uniform("seeThrough"), 0);
  DrawRuns(opaque, true);
  // The sky after the opaque shapes, only where none stands: each of its pixels is made once.
  glDepthMask(GL_FALSE);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);
  DrawSky(viewProjection, eyeAt, sky, haze);
  glDepthFunc(GL_LESS);
  glUseProgram(p.name());
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glUniform1i(p.Uniform("seeThrough"), 1);
  DrawRuns(seeThrough, true);
  DrawParticles(seen.smoke, viewProjection, float(height) * projection[1][1] / 2, eyeAt, haze,
                fogRange);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glFrontFace(GL_CCW);
  glBindSampler(0, 0);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(0);
  glUseProgram(0);
  glDisable(GL_DEPTH_TEST);
}

void SceneRenderer::DrawParticles(const std::vector<const VehicleLook*>& sources,
                                  const glm::mat4& viewProjection, float pixelsPerMetre,
                                  glm::vec3 eye, glm::vec3 haze, glm::vec2 fogRange) {
  std::vector<Point> points;
  for (const VehicleLook* source : sources)
    for (const Particle& p : source->particles()) {
      // Each fades out over the last part of its life.
      float fade = std::clamp((p.life - p.age) / (0.4f * p.life), 0.0f, 1.0f);
      points.push_back({{p.position.x, p.position.y, p.position.z},
                        {p.color.r, p.color.g, p.color.b, p.color.a * fade},
                        p.size});
    }
  particles_ = int(points.size());
  if (points.empty()) return;
  const GlProgram& p = particleProgram_;
  glUseProgram(p.name());
  glUniformMatrix4fv(p.Uniform("viewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
  glUniform1f(p.Uniform("pixelsPerMetre"), pixelsPerMetre);
  glUniform3fv(p.Uniform("eye"), 1, glm::value_ptr(eye));
  glUniform3fv(p.Uniform("hazeColor"), 1, glm::value_ptr(haze));
  glUniform2fv(p.Uniform("fogRange"), 1, glm::value_ptr(fogRange));
  glBindVertexArray(pointArray_);
  glBindBuffer(GL_ARRAY_BUFFER, points_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(points.size() * sizeof(Point)), points.data(),
               GL_STREAM_DRAW);
  glDepthMask(GL_FALSE);
  glDrawArrays(GL_POINTS, 0, GLsizei(points.size()));
}

unsigned SceneRenderer::DrawSunDepths(const std::vector<ShapeDraw>& draws,
                                      const glm::mat4& sunViewProjection) {
  const auto sunView = FrustumPlanes(sunViewProjection);
  // The casters that have stood still a while, and the others.
  std::vector<ShapeDraw> still, moving;
  std::unordered_map<const MeshRenderer*, Placing> placed;
  for (const ShapeDraw& d : draws) {
    // Flat ground lies under everything: it casts on nothing.
    const MeshRenderer& r = *d.renderer;
    if (!r.castShadows || r.mesh == PrimitiveMesh::Plane || r.color.a < 1 ||
        OutsideView(sunView, d))
      continue;
    auto before = placed_.find(&r);
    int stillFor = before != placed_.end() && before->second.model == d.model
                       ? before->second.stillFor + 1
                       : 0;
    placed.emplace(&r, Placing{d.model, stillFor});
    bool stood = stillFor >= kSettledFrames;
    // Highest first, so that the ground under a roof fails the depth test.
    const Shape& s = shapes_[size_t(r.mesh)];
    ShapeDraw& caster = (stood ? still : moving).emplace_back(d);
    caster.depth = -Extent(d.model, s.low, s.high, {0, 1, 0});
  }
  placed_ = std::move(placed);
  for (auto* casters : {&still, &moving})
    std::sort(casters->begin(), casters->end(), [](const ShapeDraw& a, const ShapeDraw& b) {
      return std::tie(a.renderer->mesh, a.depth) < std::tie(b.renderer->mesh, b.depth);
    });
  const uint64_t stillKey = Fingerprint(still, sunViewProjection);
  if (stillKey == stillKey_ && moving.empty()) return sunDepths_.stillDepths();

  glEnable(GL_DEPTH_TEST);
  // Both sides cast, so that a tilted roof's eaves do in full; the offset keeps a lit surface
  // from reading as behind itself.
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 3.0f);
  const GlProgram& p = depthProgram_;
  glUseProgram(p.name());
  glUniformMatrix4fv(p.Uniform("sunViewProjection"), 1, GL_FALSE,
                     glm::value_ptr(sunViewProjection));
  if (stillKey != stillKey_) {
    sunDepths_.BeginStill();
    DrawRuns(still, false);
    sunDepths_.End();
    stillKey_ = stillKey;
  }
  if (!moving.empty()) {
    ShadowMap::Texels area;
    for (const ShapeDraw& d : moving)
      area |= ShadowMap::Footprint(sunViewProjection, glm::vec3(d.model[3]), d.reach);
    sunDepths_.BeginMoving(area);
    DrawRuns(moving, false);
    sunDepths_.End();
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDisable(GL_DEPTH_TEST);
  return moving.empty() ? sunDepths_.stillDepths() : sunDepths_.allDepths();
}

void SceneRenderer::DrawSky(const glm::mat4& viewProjection, glm::vec3 eye, glm::vec3 sky,
                            glm::vec3 haze) {
  const GlProgram& p = skyProgram_;
  glUseProgram(p.name());
  glm::mat4 inverse = glm::inverse(viewProjection);
  glUniformMatrix4fv(p.Uniform("inverseViewProjection"), 1, GL_FALSE, glm::value_ptr(inverse));
  glUniform3fv(p.Uniform("eye"), 1, glm::value_ptr(eye));
  glUniform3fv(p.Uniform("skyColor"), 1, glm::value_ptr(sky));
  glUniform3fv(p.Uniform("hazeColor"), 1, glm::value_ptr(haze));
  glUniform3fv(p.Uniform("towardsSun"), 1, glm::value_ptr(kTowardsSun));
  glBindVertexArray(skyArray_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
}
