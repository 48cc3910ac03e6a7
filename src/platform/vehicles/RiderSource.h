// RiderSource.h — a scene component that knows which rider sits on the motorbikes of its
// level; a motorbike controller asks it once, when it is created.
#pragma once
#include "platform/runtime/Object.h"

class Transform;

class RiderSource {
public:
  virtual ~RiderSource() = default;
  virtual ObjectRef<Transform> Rider() const = 0;  // empty when the scene names none
};
