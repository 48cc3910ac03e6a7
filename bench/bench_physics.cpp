// One fixed step of a busy city block: 300 dynamic bodies kept on the move, 100 trigger
// volumes, and 50 path-following traffic cars whose sensors stop them behind each other.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

#include "game/AllTypes.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Runtime.h"
#include "platform/vehicles/SplineMover.h"
#include "world/TrafficLogic.h"

namespace {
// Sends its body off again whenever it has come to rest, so that nothing in the block sleeps.
class Restless : public Behaviour {
public:
  uint32_t seed = 1;
  static void Describe(TypeBuilder<Restless>& t) { t.Field<&Restless::seed>("seed"); }

protected:
  void Start() override { body = GetComponent<Rigidbody>(); }
  void FixedUpdate() override {
    if (body->velocity().magnitude() > 0.5f) return;
    seed = seed * 1664525u + 1013904223u;
    float angle = float(seed >> 8) / float(1 << 24) * 6.2831853f;
    body->setVelocity({4 * std::cos(angle), 2, 4 * std::sin(angle)});
  }

private:
  ObjectRef<Rigidbody> body;
};

// A pickup or area volume: counts what comes in.
class Volume : public Behaviour {
public:
  int entries = 0;
  static void Describe(TypeBuilder<Volume>& t) { t.Field<&Volume::entries>("entries"); }

protected:
  void OnTriggerEnter(Collider*) override { ++entries; }
};

template <class C>
C* Add(GameObject* o) {
  return o->AddComponent<C>();
}

GameObject* Box(const std::string& name, Vector3 at, Vector3 size, bool trigger = false) {
  GameObject* o = GameObject::Create(name);
  o->transform()->setPosition(at);
  auto* box = Add<BoxCollider>(o);
  box->size = size;
  box->isTrigger = trigger;
  return o;
}

void BuildBlock() {
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> across(-45, 45);
  Box("Road", {0, -0.5f, 0}, {120, 1, 120})->setTag("road");
  for (int side = 0; side < 4; ++side) {  // walls round the block
    float a = side * 1.5707963f;
    GameObject* wall =
        Box("Wall" + std::to_string(side), {60 * std::sin(a), 2, 60 * std::cos(a)}, {120, 4, 1});
    wall->transform()->setRotation(Quaternion::Euler(0, a * Mathf::Rad2Deg, 0));
  }
  for (int i = 0; i < 16; ++i)  // buildings on a grid, clear of the traffic loop
    Box("House" + std::to_string(i), {-30 + 20.0f * float(i % 4), 5, -30 + 20.0f * float(i / 4)},
        {6, 10, 6});

  for (int i = 0; i < 300; ++i) {
    GameObject* o = GameObject::Create("Crate" + std::to_string(i));
    o->transform()->setPosition({across(rng), 0.6f + float(i % 3), across(rng)});
    if (i % 3 == 0) {
      Add<BoxCollider>(o)->size = {0.8f, 0.8f, 0.8f};
    } else if (i % 3 == 1) {
      Add<SphereCollider>(o)->radius = 0.4f;
    } else {
      auto* c = Add<CapsuleCollider>(o);
      c->radius = 0.3f;
      c->height = 1.2f;
    }
    Add<Rigidbody>(o)->mass = 20;
    Add<Restless>(o)->seed = uint32_t(i + 1);
  }

  for (int i = 0; i < 100; ++i) {
    GameObject* v = Box("Coin" + std::to_string(i), {across(rng), 1, across(rng)}, {2, 2, 2}, true);
    Add<Volume>(v);
  }

  // The traffic loop: a square round the houses, the cars spread along it.
  const std::vector<Vector3> loop = {
      {-50, 0.5f, -50}, {50, 0.5f, -50}, {50, 0.5f, 50}, {-50, 0.5f, 50}};
  for (int i = 0; i < 50; ++i) {
    GameObject* car = GameObject::Create("Traffic" + std::to_string(i));
    car->setTag("Traffic");
    auto* path = Add<SplineMover>(car);
    path->points = loop;
    path->speed = 6 + float(i % 5);
    path->distance = float(i) * 8;
    Add<Rigidbody>(car)->isKinematic = true;
    Add<BoxCollider>(car)->size = {1.8f, 1, 4};
    Add<TrafficLogic>(car);
    GameObject* sensor = GameObject::Create("Sensor");
    sensor->transform()->SetParent(car->transform(), false);
    sensor->transform()->setLocalPosition({0, 0, 4});
    auto* volume = Add<BoxCollider>(sensor);
    volume->isTrigger = true;
    volume->size = {2, 1, 4};
  }
}
}  // namespace

static void BM_CityBlockFixedStep(benchmark::State& state) {
  static bool registered = [] {
    RegisterAllTypes(Runtime::Get().types());
    Runtime::Get().types().Add<Restless>().Add<Volume>();
    return true;
  }();
  (void)registered;
  Runtime& rt = Runtime::Get();
  rt.UnloadAll();
  BuildBlock();
  // Into the thick of it: bodies landed and tumbling, traffic queuing.
  for (int i = 0; i < 150; ++i) rt.Frame(Time::fixedDeltaTime);
  for (auto _ : state) rt.Frame(Time::fixedDeltaTime);
  rt.UnloadAll();
}
BENCHMARK(BM_CityBlockFixedStep)->Unit(benchmark::kMicrosecond);
