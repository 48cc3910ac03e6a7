// VehicleLook.h — makes a vehicle read as one while it moves, worked out from how its body
// moves, so that the player's, traffic and scripted vehicles all show it: the wheels roll with
// the speed and the front ones turn into the bend being driven, the tail lights glow brighter
// while it slows hard, the headlights shine; smoke rises where the tyres slide sideways, dust
// behind it at speed, sparks fly when its body strikes something, and water splashes up when
// it drops into deep water.
//
// It sits on the body's root and finds the parts by name among its children: "Wheel..."
// (ahead of the middle: steered), "Tail..." lights, "Light..." and "Headlight" lamps.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Behaviour.h"

struct Particle {
  Vector3 position, velocity;
  Color color;
  float size = 0, grow = 0;  // metres across, and metres a second it spreads
  float age = 0, life = 1;   // seconds
  float rise = 0;            // m/s² upwards: smoke rises, sparks (negative) fall
};

class VehicleLook : public Behaviour {
public:
  float wheelRadius = 0.35f;  // m
  float maxSteer = 35;        // degrees the front wheels turn at most
  float brakeLight = 3;       // m/s² of slowing that lights the tail lights
  float slide = 2.5f;         // m/s sideways at which the tyres smoke
  float dust = 15;            // m/s from which dust rises behind the wheels
  float strike = 3;           // m/s of a knock that throws sparks
  float splash = 2;           // m/s at which deep water splashes up round it

  // Of the last frame, for tests and the renderer.
  float speed() const { return speed_; }  // m/s along the body, backwards below 0
  float steer() const { return steer_; }  // degrees, right above 0
  bool braking() const { return braking_; }
  const std::vector<Particle>& particles() const { return particles_; }

  static void Describe(TypeBuilder<VehicleLook>& t) {
    t.Field<&VehicleLook::wheelRadius>("wheelRadius")
        .Field<&VehicleLook::maxSteer>("maxSteer")
        .Field<&VehicleLook::brakeLight>("brakeLight")
        .Field<&VehicleLook::slide>("slide")
        .Field<&VehicleLook::dust>("dust")
        .Field<&VehicleLook::strike>("strike")
        .Field<&VehicleLook::splash>("splash");
  }

protected:
  void Start() override;
  void LateUpdate() override;

private:
  struct Wheel {
    ObjectRef<Transform> transform;
    Quaternion rest;
    bool steered;
  };
  struct Lamp {
    ObjectRef<MeshRenderer> renderer;
    Color rest;
  };

  void Measure(float dt);
  void Turn(float dt);
  void Light();
  void Emit(float dt);
  void Splash(float surface, Vector3 velocity);
  void Puff(Vector3 at, Color color, float size, float grow, float life, float rise,
            Vector3 velocity, float spread);
  float Random();  // 0 to 1, the same run after run

  std::vector<Wheel> wheels_;
  std::vector<Lamp> tails_;
  float wheelBase_ = 2.6f;
  bool measured_ = false;
  Vector3 lastPosition_;
  float lastHeading_ = 0;
  float speed_ = 0, sideways_ = 0, steer_ = 0, spin_ = 0;
  bool braking_ = false;
  bool wet_ = false;  // in deep water at the last frame
  float puffs_ = 0;   // particles owed to the next frame
  std::vector<Particle> particles_;
  uint32_t seed_ = 12345;
};
