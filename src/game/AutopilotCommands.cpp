/*
 * Gives scripts three autopilot operations: two flip the pilot's switch, the third plays the game
 * a frame at a time and asks the pilot after each whether the run is over. The pilot must already
 * be on for that one. A win is written to the driver's output before the line's expectation is
 * judged.
 */
#include "game/AutopilotCommands.h"

#include <cmath>
#include <cstdio>
#include <ostream>

#include "game/Autopilot.h"
#include "platform/script/ScriptDriverCommands.h"

namespace {
constexpr double kLongestPlay = 3600;  // s of game time one `finish` may play

std::string Seconds(double s) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f s", s);
  return text;
}

// Plays frames until the level-complete card shows, a card ends the run, or time runs out.
void Finish(ScriptLine& line) {
  double limit = line.Number(2);
  // Written as a negation so that NaN, which fails every comparison, is refused too.
  if (!(limit > 0) || limit > kLongestPlay)
    throw ScriptError("autopilot finish needs a time above 0, at most " + Seconds(kLongestPlay));
  Autopilot& pilot = Autopilot::Get();
  if (!pilot.on()) throw ScriptError("the autopilot is off: `autopilot on` first");
  // Rounded up so a part frame is still played: 0.05 s at 30 frames a second is 1.5, hence 2
  // frames.
  const long frames = long(std::ceil(limit * line.driver->fps()));
  for (long i = 0; i < frames && !pilot.complete() && !pilot.ended(); ++i)
    line.driver->RunFrames(1);
  bool done = pilot.complete();
  if (done && pilot.goalSeconds())
    line.driver->out() << "line " << line.number << ": autopilot: the level won after "
                       << Seconds(*pilot.goalSeconds()) << ", its card after "
                       << Seconds(pilot.seconds()) << "\n";
  line.Expect(done, "the level-complete card within " + Seconds(limit),
              "none after " + Seconds(pilot.seconds()) + ": " + pilot.Report());
}
}  // namespace

void AutopilotCommands::Register() {
  ScriptDriver::Register(
      "autopilot",
      ScriptFamily("autopilot", {{"on", [](ScriptLine&) { Autopilot::Get().SetOn(true); }},
                                 {"off", [](ScriptLine&) { Autopilot::Get().SetOn(false); }},
                                 {"finish", Finish}}));
}
