/*
 * Implements the scene fixture on top of the Runtime: each test gets a temporary user data folder
 * and a run started on it, and both are gone at its end. Scenes come from JSON text or fixture
 * files, and time moves only when a test asks for frames. Objects are found by path, and their
 * fields and operations are reached by name through FieldPath and OperationPath.
 */
#include "support/SceneTest.h"

#include <unistd.h>

#include <fstream>
#include <sstream>

#include "platform/runtime/Log.h"
#include "platform/runtime/Pressable.h"
#include "platform/script/ScriptDriver.h"

namespace {
// Turns object paths inside values into objects. "prefab:Car" loses its seven-character prefix and
// gives the template of "Car"; other paths are looked up in the loaded scenes.
class TestPaths : public ReadContext {
public:
  GameObject* FindObject(std::string_view path) override {
    if (path.starts_with("prefab:")) return Runtime::Get().PrefabTemplate(path.substr(7));
    return Runtime::Get().FindPath(path);
  }
};

std::filesystem::path MakeTempDir(const char* what) {
  std::string pattern = (std::filesystem::temp_directory_path() / what).string() + "-XXXXXX";
  // mkdtemp replaces the six X's in place, so the pattern must be writable and afterwards holds
  // the real folder name.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  return pattern;
}
}  // namespace

void SceneTestBase::SetUp() {
  userDataDir_ = MakeTempDir("citydrive-test");
  StartTestRun(userDataDir_);
  // Comes last, so that lines logged while the run starts don't count in a test's checks of the
  // log.
  Debug::Clear();
}

void SceneTestBase::TearDown() {
  // The run ends before its folder is deleted, since it may keep files such as its progress store
  // there.
  EndTestRun();
  std::filesystem::remove_all(userDataDir_);
}

std::vector<LoadError> SceneTestBase::TryLoad(const std::string& json) {
  auto file = userDataDir_ / ("scene" + std::to_string(++sceneCount_) + ".json");
  // The stream is a temporary and closes at the end of this statement, so the file is complete
  // before it is loaded.
  std::ofstream(file) << json;
  return Runtime::Get().LoadSceneFile(file, "Test");
}

void SceneTestBase::Load(const std::string& json) {
  for (const auto& e : TryLoad(json)) ADD_FAILURE() << e.ToString();
}

void SceneTestBase::LoadFixture(const std::string& relative) {
  auto file = TestsDir() / relative;
  for (const auto& e : Runtime::Get().LoadSceneFile(file, file.stem().string()))
    ADD_FAILURE() << e.ToString();
}

void SceneTestBase::Frames(int n) {
  for (int i = 0; i < n; ++i) Runtime::Get().Frame(1.0 / 60.0);
}

void SceneTestBase::Advance(double seconds) {
  // Rounds to whole frames: 0.25 s gives 15, and 0.005 s gives none.
  Frames(int(std::lround(seconds * 60.0)));
}

GameObject* SceneTestBase::Find(const std::string& path) {
  GameObject* o = Runtime::Get().FindPath(path);
  // Throws instead of returning null, so callers can chain on the result; Exists is the check for
  // an absent object.
  if (!o) throw std::runtime_error("no object at " + path);
  return o;
}

bool SceneTestBase::Active(const std::string& path) {
  return Find(path)->activeInHierarchy();
}
bool SceneTestBase::Exists(const std::string& path) {
  return Runtime::Get().FindPath(path) != nullptr;
}

Value SceneTestBase::GetValue(const std::string& path, const std::string& field) {
  return FieldPath(Find(path), field).Get();
}

void SceneTestBase::SetValue(const std::string& path, const std::string& field, const Value& v) {
  TestPaths paths;
  FieldPath(Find(path), field).Set(v, paths);
}

void SceneTestBase::ReadBack(const Value& v, void* out, const ValueType& type) {
  TestPaths paths;
  type.read(out, v, paths);
}

void SceneTestBase::Call(const std::string& path, const std::string& operation) {
  Call(path, operation, Value());
}

void SceneTestBase::Call(const std::string& path, const std::string& operation, const Value& arg) {
  TestPaths paths;
  // A null value means a call without an argument, which is how the shorter overload gets here.
  OperationPath(Find(path), operation).Call(arg.isNull() ? nullptr : &arg, paths);
}

void SceneTestBase::Press(const std::string& path) {
  // Only the first pressable component is pressed, even if the object has more.
  for (Component* c : Find(path)->components())
    if (auto* p = dynamic_cast<Pressable*>(c)) {
      p->Press();
      return;
    }
  throw std::runtime_error("no button on " + path);
}

int SceneTestBase::RunScript(const std::string& script, std::string& output) {
  ScriptDriver driver({[] {}, [] {}});
  std::ostringstream out;
  int status = driver.RunText(script, userDataDir(), out);
  output = out.str();
  return status;
}
