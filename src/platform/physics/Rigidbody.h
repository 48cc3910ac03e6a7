// Rigidbody.h — makes an object move under physics: gravity, collisions, forces, drag. Its
// solid colliders (on the object and below it) form one body. A kinematic body follows its
// transform and pushes others; a frozen one keeps its position and rotation.
#pragma once
#include <optional>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/runtime/Component.h"

class WaterVolume;

// A solid contact of this body at the last physics step.
struct BodyContact {
  ObjectRef<Collider> other;
  Vector3 point;
  Vector3 normal;      // from the other towards this body
  float impulse = 0;   // push the solver applied, N·s
  float speed = 0;     // closing speed along the normal when the contact began, m/s
  bool isNew = false;  // the two did not touch at the step before
};

class Rigidbody : public Component {
public:
  float mass = 1;             // kg
  float drag = 0;             // speed falls as e^(−drag·t)
  float angularDrag = 0.05f;  // the same for turning
  bool useGravity = true;
  bool isKinematic = false;  // moved by its transform only
  bool freezeAll = false;    // physics changes neither position nor rotation
  Vector3 centerOfMass;      // local to the object: where its weight sits (low: hard to tip)

  Vector3 worldCenterOfMass() const;

  Vector3 velocity() const { return velocity_; }
  void setVelocity(Vector3 v);
  Vector3 angularVelocity() const { return angularVelocity_; }  // radians per second
  void setAngularVelocity(Vector3 w);
  // Pushes over the next physics step, in world space.
  void AddForce(Vector3 force);
  void AddTorque(Vector3 torque);
  // A turn over the next step that does not depend on the body's mass or shape (rad/s²).
  void AddAngularAcceleration(Vector3 acceleration);
  void AddForceAtPosition(Vector3 force, Vector3 worldPoint);
  // The velocity of the body at a world point, turning included.
  Vector3 GetPointVelocity(Vector3 worldPoint) const;

  const std::vector<BodyContact>& contacts() const { return contacts_; }
  // The height of the surface of the water holding the body at the last step (WaterVolume);
  // none on dry land.
  std::optional<float> waterLevel() const { return waterLevel_; }

  static void Describe(TypeBuilder<Rigidbody>& t) {
    t.Field<&Rigidbody::mass>("mass")
        .Field<&Rigidbody::drag>("drag")
        .Field<&Rigidbody::angularDrag>("angularDrag")
        .Field<&Rigidbody::useGravity>("useGravity")
        .Field<&Rigidbody::isKinematic>("isKinematic")
        .Field<&Rigidbody::freezeAll>("freezeAll")
        .Field<&Rigidbody::centerOfMass>("centerOfMass")
        .Property<&Rigidbody::velocity, &Rigidbody::setVelocity>("velocity")
        .Property<&Rigidbody::angularVelocity, &Rigidbody::setAngularVelocity>("angularVelocity");
  }

protected:
  void OnEnable() override;
  void OnDisable() override;

private:
  friend class PhysicsWorld;
  friend class WaterVolume;
  void* physicsEntry_ = nullptr;  // the physics world's record of this body, while enabled
  Vector3 velocity_, angularVelocity_;
  bool velocitySet_ = false;  // a new velocity waits for the next step
  Vector3 force_, torque_, angularAcceleration_;
  std::vector<BodyContact> contacts_;
  std::optional<float> waterLevel_;
  const WaterVolume* heldBy_ = nullptr;  // the water that set waterLevel_, compared only
};
