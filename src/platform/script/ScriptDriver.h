// ScriptDriver.h — runs a scenario file against a headless (or windowed) game: one command
// per line, `#` starts a comment, double quotes group words.
#pragma once
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

class GameObject;
class ScriptDriver;
struct ValueType;
class Value;

// What a command handler gets: its words, and ways to report.
class ScriptLine {
public:
  int number = 0;
  std::vector<std::string> words;  // words[0] is the command
  std::filesystem::path folder;    // the script's folder, for relative file names
  ScriptDriver* driver = nullptr;  // the run this line belongs to

  const std::string& Word(size_t i) const;  // throws ScriptError when missing
  size_t size() const { return words.size(); }
  GameObject* Object(size_t i) const;      // PATH or @Component; throws when none
  GameObject* FindObject(size_t i) const;  // the same; nullptr when none
  double Number(size_t i) const;
  bool Bool(size_t i) const;
  // An `expect`: counts, and prints "line N: expected X, got Y" when it fails.
  std::function<void(bool ok, const std::string& expected, const std::string& got)> Expect;
};

class ScriptError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

class ScriptDriver {
public:
  using Handler = std::function<void(ScriptLine&)>;
  using CommandTable = std::map<std::string, Handler, std::less<>>;

  struct Hooks {
    std::function<void()> start;    // load the first scene
    std::function<void()> restart;  // a new process
  };

  explicit ScriptDriver(Hooks hooks);

  // Adds a command (or a family: the handler reads words[1]) to the one table every run
  // looks commands up in; the driver's own families are in it from the start.
  static void Register(std::string command, Handler handler);

  // Runs the file; prints to `out`; returns the process exit status.
  int Run(const std::filesystem::path& file, std::ostream& out);
  int RunText(const std::string& text, const std::filesystem::path& folder, std::ostream& out);

  // What the commands of a run reach.
  const Hooks& hooks() const { return hooks_; }
  std::ostream& out() { return *out_; }
  double fps() const { return fps_; }
  void SetFps(double fps) { fps_ = fps; }
  void RunFrames(long frames);

  // Printing and comparing values as scripts see them.
  static std::string Print(const Value& v);
  static bool Matches(const Value& actual, const std::string& expected);
  static Value Parse(const std::string& word, const ValueType& type);

  static std::vector<std::string> Split(const std::string& line);  // throws ScriptError

private:
  Hooks hooks_;
  double fps_ = 60;
  int passed_ = 0, failed_ = 0;
  std::ostream* out_ = nullptr;
};
