/*
 * Gives one motorbike the controls and the camera and takes control from the others.
 */
#include "level/BikeSwitch.h"

#include "platform/vehicles/MotorbikeCamera.h"
#include "platform/vehicles/MotorbikeController.h"

void BikeSwitch::Start() {
  // Index 1 is the second bike in the list.
  CurrentBikeActive(1);
}

// An index outside the list leaves every bike without control and the camera unchanged.
void BikeSwitch::CurrentBikeActive(int current) {
  for (size_t i = 0; i < Bikes.size(); ++i) {
    ObjectRef<MotorbikeController> bike = Bikes[i]->GetComponent<MotorbikeController>();
    if (int(i) == current) {
      ObjectRef<MotorbikeCamera> camera = MyCamera->GetComponent<MotorbikeCamera>();
      camera->target = Bikes[i];
      camera->viewIndex = 0;
      camera->viewPoints = bike->cameraViews;
      bike->activeControl = true;
    } else {
      bike->activeControl = false;
    }
  }
}
