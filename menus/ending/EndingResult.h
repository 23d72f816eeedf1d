#pragma once
// The result panel of the ending, on the black screen after the credits: counts up the run's
// souls, offers Exit and a bonus video, reports the prize of the run with "BattlePrize", counts
// up to the souls the server granted and fades its buttons out.

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Game::Ending {

class EndingResult : public Engine::Component {
  ENGINE_COMPONENT(EndingResult)

 public:
  /// The buttons act only while the panel waits for them, once.
  void OnClick_Exit();
  void OnClick_Ads();
  /// The panel's whole showing; the ending runs it to its end.
  Engine::Routine Show();

  /// The counter's text for a number of souls.
  static std::string Counter(int souls);

  /// The pace of a count-up, in souls a second.
  static constexpr float kSoulsPerSecond = 1000;

  Engine::Handle<Engine::CanvasGroup> Title;
  Engine::Handle<Engine::Image> congratulation;
  Engine::Handle<Engine::CanvasGroup> souls;
  Engine::Handle<Engine::Text> counter;
  Engine::Handle<Engine::CanvasGroup> buttons;
  Engine::Handle<Engine::Image> btnAds;
  Engine::Handle<Engine::Image> btnExit;
  bool goNext = false;
  bool goAds = false;

 private:
  void Press(bool ads);
  /// Fades a group from `from` to `to` over `duration` (activating it first).
  std::shared_ptr<Engine::CustomYieldInstruction> Fade(Engine::CanvasGroup* group, float from, float to, float duration);
  /// Counts the counter from `from` to `to` souls, kSoulsPerSecond a second; at once when `to` is
  /// not above `from` or the count is beyond any real one (RollsAtPace).
  std::shared_ptr<Engine::CustomYieldInstruction> CountUp(int from, int to);

  bool waiting_ = false;  // step that waits for a button
};

}  // namespace Game::Ending
