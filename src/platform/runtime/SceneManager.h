// SceneManager.h — scenes by name, as game code loads them.
#pragma once
#include <string>
#include <string_view>

struct Scene {
  std::string name;
};

class SceneManager {
public:
  // Replaces the loaded scene at the end of this frame.
  static void LoadScene(std::string_view name);
  // The same in the background: applied at the end of the frame after next.
  static void LoadSceneAsync(std::string_view name);
  static Scene GetActiveScene();
};
