// Probe.h — test components that record what the runtime does to them.
#pragma once
#include <string>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Runtime.h"

// Every callback, as "Object.Callback", in call order.
inline std::vector<std::string>& Calls() {
  // Being a local static of an inline function, this one list is shared by every source file that
  // includes the header. It outlives a single test, so entries pile up until someone clears it.
  static std::vector<std::string> calls;
  return calls;
}

// Two kinds of record are kept: callbacks whose order matters go into Calls(), while frequent ones
// only raise a counter. The members listed in Describe can be reached by name, such as
// "Probe.wait" in a scene file or "Steps" in StartCoroutine.
class Probe : public Behaviour {
public:
  int updates = 0;
  int fixedUpdates = 0;
  int resumed = 0;    // steps a routine got through
  int called = 0;     // times Ping ran
  float wait = 1.5f;  // seconds Waiter waits
  ObjectRef<GameObject> other;
  ObjectRef<Probe> peer;
  bool recordUpdates = false;
  Color tint;

  void Ping() { ++called; }
  void Add(int n) { called += n; }
  Routine Waiter() {
    co_await WaitForSeconds(wait);
    ++resumed;
  }
  // The count goes up before the first wait, so starting the routine gives 1 and three more frames
  // give 4.
  Routine Steps() {
    std::string held(100, 'x');  // a local the frame must free when destroyed
    while (true) {
      ++resumed;
      co_await NextFrame();
    }
  }
  // Awaiting Inner holds this routine back until Inner has finished, so the entries come as
  // OuterStart, InnerEnd, OuterEnd.
  Routine Outer() {
    Calls().push_back(name() + ".OuterStart");
    co_await Inner();
    Calls().push_back(name() + ".OuterEnd");
  }
  Routine Inner() {
    co_await WaitForSeconds(0.5);
    Calls().push_back(name() + ".InnerEnd");
  }
  Routine UntilCalled() {
    co_await WaitUntil([this] { return called > 0; });
    ++resumed;
  }
  Routine AtEndOfFrame() {
    co_await EndOfFrame();
    Calls().push_back(name() + ".EndOfFrame");
  }
  // The wait for a frame gives a test time to destroy the peer after the routine has started. The
  // counter comes after the call, so it stays put if reaching the peer throws.
  Routine TouchPeer() {
    co_await NextFrame();
    peer->Ping();
    ++resumed;
  }

  // Inner is left out because only Outer awaits it, directly and not by name.
  static void Describe(TypeBuilder<Probe>& t) {
    t.Field<&Probe::updates>("updates")
        .Field<&Probe::fixedUpdates>("fixedUpdates")
        .Field<&Probe::resumed>("resumed")
        .Field<&Probe::called>("called")
        .Field<&Probe::wait>("wait")
        .Field<&Probe::other>("other")
        .Field<&Probe::peer>("peer")
        .Field<&Probe::recordUpdates>("recordUpdates")
        .Field<&Probe::tint>("tint")
        .Method<&Probe::Ping>("Ping")
        .Method<&Probe::Add>("Add")
        .Routine<&Probe::Waiter>("Waiter")
        .Routine<&Probe::Steps>("Steps")
        .Routine<&Probe::Outer>("Outer")
        .Routine<&Probe::UntilCalled>("UntilCalled")
        .Routine<&Probe::AtEndOfFrame>("AtEndOfFrame")
        .Routine<&Probe::TouchPeer>("TouchPeer");
  }

protected:
  void Awake() override { Calls().push_back(name() + ".Awake"); }
  void OnEnable() override { Calls().push_back(name() + ".OnEnable"); }
  void Start() override { Calls().push_back(name() + ".Start"); }
  void Update() override {
    // Tested before the increment, so only the first update is logged and long runs don't flood
    // the list.
    if (recordUpdates && updates == 0) Calls().push_back(name() + ".Update");
    ++updates;
    if (other) other->name;  // a read that throws once the object is gone
  }
  void FixedUpdate() override { ++fixedUpdates; }
  void OnDisable() override { Calls().push_back(name() + ".OnDisable"); }
  void OnDestroy() override { Calls().push_back(name() + ".OnDestroy"); }
  void OnTriggerEnter(Collider* c) override { Calls().push_back(name() + ".Enter:" + c->name()); }
  void OnTriggerStay(Collider* c) override { Calls().push_back(name() + ".Stay:" + c->name()); }
  void OnTriggerExit(Collider* c) override { Calls().push_back(name() + ".Exit:" + c->name()); }
  void OnApplicationPause(bool p) override {
    Calls().push_back(name() + (p ? ".Pause" : ".Resume"));
  }
};

// A component that reaches a destroyed object every frame.
class Dangler : public Behaviour {
public:
  ObjectRef<GameObject> target;
  int updates = 0;
  static void Describe(TypeBuilder<Dangler>& t) {
    t.Field<&Dangler::target>("target").Field<&Dangler::updates>("updates");
  }

protected:
  void Update() override {
    // Counted before the target is touched, so a frame whose access throws is still counted.
    ++updates;
    target->SetActive(true);
  }
};

// Plain records for the reflection tests.
struct Reward {
  int WinReward = 0;
  std::vector<float> times;
  static void Describe(TypeBuilder<Reward>& t) {
    t.Field<&Reward::WinReward>("WinReward").Field<&Reward::times>("times");
  }
};

class Table : public Behaviour {
public:
  std::vector<Reward> levelDetail;
  ObjectRef<Probe> probe;
  Vector3 spot;
  Color tint;
  std::string label;
  static void Describe(TypeBuilder<Table>& t) {
    t.Field<&Table::levelDetail>("levelDetail")
        .Field<&Table::probe>("probe")
        .Field<&Table::spot>("spot")
        .Field<&Table::tint>("tint")
        .Field<&Table::label>("label");
  }
};

// Call this after the base SetUp and before loading a scene, since the types go to the current
// runtime and a scene naming an unregistered type fails to load. Reward isn't added: it is no
// component and is reached through Table's field.
inline void RegisterProbes() {
  Runtime::Get().types().Add<Probe>().Add<Dangler>().Add<Table>();
  Calls().clear();
}
