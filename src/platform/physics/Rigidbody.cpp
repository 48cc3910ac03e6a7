/*
 * Collects what other code asks of a body until physics takes it up: setters replace a velocity,
 * pushes add up, and the body is in the physics world only while enabled.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/runtime/Transform.h"

void Rigidbody::setVelocity(Vector3 v) {
  velocity_ = freezeAll ? Vector3{} : v;
  velocitySet_ = true;
}

void Rigidbody::setAngularVelocity(Vector3 w) {
  angularVelocity_ = freezeAll ? Vector3{} : w;
  velocitySet_ = true;
}

void Rigidbody::AddForce(Vector3 force) {
  force_ += force;
}

void Rigidbody::AddTorque(Vector3 torque) {
  torque_ += torque;
}

void Rigidbody::AddAngularAcceleration(Vector3 acceleration) {
  angularAcceleration_ += acceleration;
}

Vector3 Rigidbody::worldCenterOfMass() const {
  return centerOfMass == Vector3{} ? transform()->position()
                                   : transform()->TransformPoint(centerOfMass);
}

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 worldPoint) {
  force_ += force;
  // The arm runs from the centre of mass: a force of (0, 0, 10) applied 2 along +x from it adds a
  // torque of (0, -20, 0), while one applied at the centre adds none.
  torque_ += Vector3::Cross(worldPoint - worldCenterOfMass(), force);
}

Vector3 Rigidbody::GetPointVelocity(Vector3 worldPoint) const {
  return velocity_ + Vector3::Cross(angularVelocity_, worldPoint - worldCenterOfMass());
}

void Rigidbody::OnEnable() {
  PhysicsWorld::Get().Add(this);
}

void Rigidbody::OnDisable() {
  PhysicsWorld::Get().Remove(this);
}
