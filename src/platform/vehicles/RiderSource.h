// RiderSource.h — a scene component that knows which rider sits on the motorbikes of its
// level; a motorbike controller asks it once, when it is created.
#pragma once

class Transform;

class RiderSource {
public:
  virtual ~RiderSource() = default;
  virtual Transform* Rider() const = 0;  // nullptr when the scene names none
};
