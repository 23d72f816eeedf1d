/*
 * Imitates an advert service with one process-wide state: calls change that state and queue
 * notices, and Poll hands the notices to the listeners. Initialize has to come first, because it
 * registers the pump that calls Poll and because Show is refused until a Poll has completed the
 * set-up. An accepted Show fills `playing`; later polls count its time down, and the video ends
 * through EndVideo, whether it ran out, was skipped or was closed. Nothing is locked, so all calls
 * belong on the thread that polls.
 */
#include "engine/ads/AdService.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Application.h"

namespace Engine {

namespace {
// Polls once per frame, registered with the frame loop on first use.
class AdPump final : public EngineSystem {
 public:
  void OnPoll(float unscaledDeltaTime) override {
    (void)unscaledDeltaTime;
    AdService::Poll(unscaledDeltaTime);
  }
};
void EnsurePolled() {
  // Static, because the frame loop is given its address and goes on using it after this function
  // returns.
  static AdPump system;
  Application::AddSystem(&system);
}
}  // namespace

namespace {

// Moves forward from None to Pending in Initialize and to Done in Poll; only Reset goes back.
enum class InitState { None, Pending, Done };

// `result` carries meaning only for Finish; the other kinds leave it at its default.
struct Notice {
  enum class Kind { Ready, Error, Start, Finish } kind;
  std::string text;  // placement, or the error message
  ShowResult result = ShowResult::Failed;
};

// `outcome` applies only when the time runs out; Skip and Close pass EndVideo a result of their
// own.
struct Playback {
  AdVideo video;
  ShowResult outcome = ShowResult::Finished;  // how it ends when the time runs out
  bool clockRunning = false;                  // starts at the first Poll after Show
};

struct AdState {
  bool supported = true;
  bool windowed = false;
  InitState init = InitState::None;
  std::string gameId;
  bool testMode = false;
  std::vector<AdListener*> listeners;  // null entries are removed after a dispatch
  // A depth and not a flag: a listener that calls Poll starts a dispatch inside another, and the
  // list may shrink only when the outermost one ends.
  int dispatching = 0;
  std::vector<Notice> queue;
  std::optional<Playback> playing;
  BannerPosition bannerPosition = BannerPosition::BottomCenter;
  bool bannerVisible = false;
  std::string bannerPlacement;
};

// Never destroyed: listeners with static lifetime may unregister during shutdown.
AdState& State() {
  static AdState* state = new AdState;
  return *state;
}

// Kept outside AdState, which is why Reset leaves the account in place.
AdStandIn& StandInState() {
  static AdStandIn standIn;
  return standIn;
}

void Queue(Notice::Kind kind, std::string text, ShowResult result = ShowResult::Failed) {
  State().queue.push_back({kind, std::move(text), result});
}

// Queues the error first and then a failed finish, so a caller that waits for OnFinish is not left
// hanging. The reason travels in the error, the placement in the finish.
void QueueRefusal(std::string_view placement, const std::string& why) {
  Debug::LogWarning("Advert service: cannot show '" + std::string(placement) + "': " + why);
  Queue(Notice::Kind::Error, why);
  Queue(Notice::Kind::Finish, std::string(placement), ShowResult::Failed);
}

bool IsUnitPlacement(std::string_view placement) {
  const auto& unit = AdService::StandIn();
  // The check for an empty name matters because ids that are not set are empty too and would
  // otherwise match it.
  return !placement.empty() && (placement == unit.videoId || placement == unit.rewardId || placement == unit.bannerId);
}

void EndVideo(ShowResult result) {
  auto& s = State();
  if (!s.playing) return;
  // Must come before the reset, since the placement is read from the playback that the reset
  // destroys.
  Queue(Notice::Kind::Finish, s.playing->video.placement, result);
  s.playing.reset();
}

// Delivers what is queued now; notices raised by listeners meanwhile wait for the next dispatch.
void Dispatch() {
  auto& s = State();
  std::vector<Notice> notices;
  // Taking the whole queue leaves an empty one behind, so listeners can queue more without
  // disturbing the loop over `notices`.
  notices.swap(s.queue);
  ++s.dispatching;
  for (const Notice& notice : notices) {
    // Uses an index and reads the size afresh because a callback may add listeners and reallocate
    // the vector. One added midway gets the current notice too, as it lands at the end of the
    // list.
    for (size_t i = 0; i < s.listeners.size(); ++i) {
      AdListener* listener = s.listeners[i];
      if (!listener) continue;
      switch (notice.kind) {
        case Notice::Kind::Ready: listener->OnReady(notice.text); break;
        case Notice::Kind::Error: listener->OnError(notice.text); break;
        case Notice::Kind::Start: listener->OnStart(notice.text); break;
        case Notice::Kind::Finish: listener->OnFinish(notice.text, notice.result); break;
      }
    }
  }
  if (--s.dispatching == 0) std::erase(s.listeners, nullptr);
}

}  // namespace

const char* ShowResultName(ShowResult result) {
  switch (result) {
    case ShowResult::Failed: return "Failed";
    case ShowResult::Skipped: return "Skipped";
    case ShowResult::Finished: return "Finished";
  }
  // Reached only by a value outside the enum, such as one cast from a number.
  return "Failed";
}

AdListener::~AdListener() { AdService::RemoveListener(this); }

// ---- set-up ----

bool AdService::IsSupported() { return State().supported; }

void AdService::Initialize(std::string_view gameId, bool testMode) {
  // Done before the checks, so that the "No game id" error queued below has a Poll to deliver it.
  EnsurePolled();
  auto& s = State();
  if (!s.supported) {
    Debug::LogWarning("Advert service: not supported on this device; initialisation ignored");
    return;
  }
  // A call with an empty id leaves the state at None, so a later call with a proper id still
  // works.
  if (s.init != InitState::None) return;
  if (gameId.empty()) {
    Debug::LogError("Advert service: initialisation needs a game id (settings \"ads.android.gameId\")");
    Queue(Notice::Kind::Error, "No game id");
    return;
  }
  s.gameId = gameId;
  s.testMode = testMode;
  s.init = InitState::Pending;
}

bool AdService::IsInitialized() { return State().init == InitState::Done; }

void AdService::SetStandIn(AdStandIn standIn) { StandInState() = std::move(standIn); }

const AdStandIn& AdService::StandIn() { return StandInState(); }

void AdService::AddListener(AdListener* listener) {
  auto& listeners = State().listeners;
  if (listener && std::find(listeners.begin(), listeners.end(), listener) == listeners.end())
    listeners.push_back(listener);
}

void AdService::RemoveListener(AdListener* listener) {
  auto& s = State();
  for (auto& entry : s.listeners)
    if (entry == listener) entry = nullptr;  // erased after the dispatch that may be walking the list
  // Outside a dispatch nobody is walking the list, so the empty entry can go at once.
  if (s.dispatching == 0) std::erase(s.listeners, nullptr);
}

// ---- videos ----

bool AdService::IsReady(std::string_view placement) { return IsInitialized() && IsUnitPlacement(placement); }

void AdService::Show(std::string_view placement) {
  auto& s = State();
  // The checks for a running video come last: an unknown placement is refused with a failed finish
  // even while another video plays.
  if (!s.supported) return QueueRefusal(placement, "adverts are not supported on this device");
  if (s.init != InitState::Done) return QueueRefusal(placement, "the advert service is not initialised");
  if (!IsUnitPlacement(placement)) return QueueRefusal(placement, "unknown placement");
  if (s.playing) {
    Debug::LogWarning("Advert service: '" + std::string(placement) + "' requested while a video is showing");
    Queue(Notice::Kind::Error, "Another video is showing");
    // No Finish is queued here, because a listener could take it for the end of the video that is
    // still running.
    return;
  }
  Playback playback;
  playback.video.placement = placement;
  // Only the skippable-video id counts; a rewarded or banner placement shown as a video has to run
  // its time.
  playback.video.skippable = placement == StandIn().videoId;
  if (s.windowed) {
    playback.video.timeLeft = kWindowVideoSeconds;
    playback.outcome = ShowResult::Finished;
  } else {
    // With a delay of 0 the video still starts properly: the next Poll delivers Start, finds no
    // time left and delivers Finish in the same call.
    playback.video.timeLeft = StandIn().headlessDelaySeconds;
    playback.outcome = StandIn().headlessResult;
  }
  s.playing = playback;
  Queue(Notice::Kind::Start, std::string(placement));
}

std::optional<AdVideo> AdService::Video() {
  auto& s = State();
  if (!s.playing) return std::nullopt;
  return s.playing->video;
}

void AdService::Skip() {
  auto& s = State();
  if (s.playing && s.playing->video.skippable) EndVideo(ShowResult::Skipped);
}

void AdService::Close() {
  auto& s = State();
  // A closed rewarded video ends as Failed, so it never passes for one watched to the end.
  if (s.playing) EndVideo(s.playing->video.skippable ? ShowResult::Skipped : ShowResult::Failed);
}

// ---- banner ----

void AdService::SetBannerPosition(BannerPosition position) { State().bannerPosition = position; }

BannerPosition AdService::GetBannerPosition() { return State().bannerPosition; }

void AdService::ShowBanner(std::string_view placement) {
  auto& s = State();
  if (!s.supported) return;
  if (s.init != InitState::Done) {
    Queue(Notice::Kind::Error, "Banner '" + std::string(placement) + "' requested before initialisation");
    return;
  }
  s.bannerVisible = true;
  s.bannerPlacement = placement;
}

// The name stays behind, so BannerPlacement still returns the last banner shown; check
// BannerVisible first.
void AdService::HideBanner() { State().bannerVisible = false; }

bool AdService::BannerVisible() { return State().bannerVisible; }

const std::string& AdService::BannerPlacement() { return State().bannerPlacement; }

// ---- per frame ----

void AdService::Poll(float unscaledDeltaSeconds) {
  auto& s = State();
  if (s.playing) s.playing->clockRunning = true;  // a Show made by a listener below waits a frame
  if (s.init == InitState::Pending) {
    // Set before the Ready notices go out, so a listener can call Show from OnReady and be
    // accepted.
    s.init = InitState::Done;
    Debug::Log("Advert service: initialised game " + s.gameId + (s.testMode ? " in test mode" : ""));
    const auto& unit = StandIn();
    std::vector<std::string> placements;
    // Ids that are not set are skipped, and an id used for two kinds of placement is reported
    // once.
    for (const std::string* p : {&unit.bannerId, &unit.videoId, &unit.rewardId})
      if (!p->empty() && std::find(placements.begin(), placements.end(), *p) == placements.end()) placements.push_back(*p);
    for (auto& p : placements) Queue(Notice::Kind::Ready, p);
  }
  Dispatch();

  // Checked again because a listener may have skipped or closed the video during the dispatch
  // above.
  if (s.playing && s.playing->clockRunning) {
    // A negative delta counts as 0, so it cannot lengthen the video.
    s.playing->video.timeLeft -= std::max(0.0f, unscaledDeltaSeconds);
    if (s.playing->video.timeLeft <= 0) {
      s.playing->video.timeLeft = 0;
      EndVideo(s.playing->outcome);
      // A second dispatch delivers the Finish in the same frame, along with whatever listeners
      // queued during the first.
      Dispatch();
    }
  }
}

// Show reads this once when a video starts, so a change leaves the running video's time and
// outcome alone.
void AdService::SetWindowed(bool windowed) { State().windowed = windowed; }

// ---- test seams ----

void AdService::SetSupported(bool supported) { State().supported = supported; }

void AdService::Reset() {
  auto& s = State();
  s.supported = true;
  s.windowed = false;
  s.init = InitState::None;
  s.gameId.clear();
  s.testMode = false;
  s.queue.clear();
  s.playing.reset();
  s.bannerPosition = BannerPosition::BottomCenter;
  s.bannerVisible = false;
  s.bannerPlacement.clear();
  // During a dispatch the entries are only emptied: the loop skips them, and Dispatch erases them
  // when the outermost call ends.
  if (s.dispatching == 0)
    s.listeners.clear();
  else
    std::fill(s.listeners.begin(), s.listeners.end(), nullptr);
}

}  // namespace Engine
