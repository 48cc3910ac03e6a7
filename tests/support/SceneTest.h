// SceneTest.h — a fixture that starts each test as a fresh process with an empty user data
// folder, loads small scenes and advances frames. How a run starts depends on the program:
// the engine's tests make a runtime of their own for each test (support/EngineRun.cpp), the
// game's boot the whole game once and restart it for each test (support/GameRun.cpp).
#pragma once
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/runtime/FieldPath.h"
#include "platform/runtime/Runtime.h"

class SceneTestBase : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  // Loads a scene from JSON text; the test fails on any load error.
  void Load(const std::string& json);
  std::vector<LoadError> TryLoad(const std::string& json);
  void LoadFixture(const std::string& relativeToTests);

  void Frames(int n);
  void Advance(double seconds);  // frames of 1/60 s

  GameObject* Find(const std::string& path);
  bool Active(const std::string& path);
  bool Exists(const std::string& path);
  Value GetValue(const std::string& path, const std::string& field);
  template <class T>
  T Get(const std::string& path, const std::string& field) {
    T out{};
    ReadBack(GetValue(path, field), &out, ValueTypeOf<T>());
    return out;
  }
  template <class T>
  void Set(const std::string& path, const std::string& field, const T& value) {
    SetValue(path, field, ValueTypeOf<T>().write(&value));
  }
  void SetValue(const std::string& path, const std::string& field, const Value& value);
  void Call(const std::string& path, const std::string& operation);
  void Call(const std::string& path, const std::string& operation, const Value& argument);
  void Press(const std::string& path);
  // Plays script lines through the script driver (its start and restart do nothing); the
  // run's exit status, and what it printed in output.
  int RunScript(const std::string& script, std::string& output);

  const std::filesystem::path& userDataDir() const { return userDataDir_; }
  static std::filesystem::path TestsDir() { return TESTS_DIR; }

private:
  void ReadBack(const Value& v, void* out, const ValueType& type);
  std::filesystem::path userDataDir_;
  int sceneCount_ = 0;
};

// Defined once for each kind of test program: the engine's and the game's.
void StartTestRun(const std::filesystem::path& userDataDir);
void EndTestRun();

template <class P>
class SceneTest : public SceneTestBase, public ::testing::WithParamInterface<P> {};
