#pragma once
// The video-advert service the game's advert adapter talks to. This build has no advert network: it
// behaves like the service does in the game's editor, where the Android unit applies. In a window a
// "video" is a placeholder screen that the window backend draws from Video() and that the player
// watches to the end or skips; headless, every video ends after the delay and with the outcome
// that the stand-in is set up with (the game's settings "ads.headless"). Notifications are queued and delivered from Poll on
// the main thread, never from inside the call that caused them.

#include <optional>
#include <string>
#include <string_view>

namespace Engine {

/// How a video ended. The numbers are part of the game's vocabulary.
enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };

/// "Failed", "Skipped" or "Finished".
const char* ShowResultName(ShowResult result);

/// Where the banner sits on the screen.
enum class BannerPosition { TopLeft, TopCenter, TopRight, BottomLeft, BottomCenter, BottomRight, Center };

/// Receives the service's notifications (from AdService::Poll). A listener unregisters itself when
/// destroyed, so the service never calls a dead one.
class AdListener {
 public:
  virtual ~AdListener();
  /// A placement can be shown.
  virtual void OnReady(const std::string& placement) = 0;
  /// Something went wrong (not initialised, unknown placement, ...).
  virtual void OnError(const std::string& message) = 0;
  /// A video started.
  virtual void OnStart(const std::string& placement) = 0;
  /// A video ended; every Show that was not refused as "already showing" ends with exactly one.
  virtual void OnFinish(const std::string& placement, ShowResult result) = 0;
};

/// The placeholder video on screen, for the window backend to draw.
struct AdVideo {
  std::string placement;
  float timeLeft = 0;      ///< unscaled seconds until it counts as watched to the end
  bool skippable = false;  ///< the player may skip it (the skippable-video placement)
};

/// What the stand-in knows of the game's account at the advert service (a real service keeps this
/// on its side): the placements it serves and, headless, how and when every video ends.
struct AdStandIn {
  std::string bannerId;  ///< the banner placement
  std::string videoId;   ///< the skippable-video placement
  std::string rewardId;  ///< the rewarded-video placement
  ShowResult headlessResult = ShowResult::Finished;
  float headlessDelaySeconds = 1.0f;  ///< unscaled seconds from showing a video to its end
};

class AdService {
 public:
  /// Unscaled seconds a placeholder video runs in a window.
  static constexpr float kWindowVideoSeconds = 5.0f;

  // ---- set-up ----

  /// Whether adverts work on this device (true unless a test says otherwise).
  static bool IsSupported();
  /// Starts initialisation with the game's id at the service; IsInitialized() turns true at the
  /// next Poll, which also reports each of the unit's placements as ready. Later calls do nothing.
  static void Initialize(std::string_view gameId, bool testMode);
  static bool IsInitialized();
  /// The account the stand-in serves; the game hands it over from its settings (no placements
  /// until then). Kept by Reset.
  static void SetStandIn(AdStandIn standIn);
  static const AdStandIn& StandIn();

  /// Adds a listener (once; adding it again does nothing). Not owned.
  static void AddListener(AdListener* listener);
  /// Removes a listener; safe from inside a notification.
  static void RemoveListener(AdListener* listener);

  // ---- videos ----

  /// Whether `placement` can be shown now: initialised and one of the unit's placements.
  static bool IsReady(std::string_view placement);
  /// Shows a video. OnStart follows at the next Poll and OnFinish when it ends. A refused show
  /// (not supported, not initialised, unknown placement) reports OnError and OnFinish(Failed);
  /// a show while another video runs reports only OnError and leaves the running one alone.
  static void Show(std::string_view placement);
  /// The video on screen, if any.
  static std::optional<AdVideo> Video();
  /// The player skips a skippable video: it ends as Skipped. Ignored for other videos.
  static void Skip();
  /// The player closes the video before its end: Skipped for a skippable video, Failed otherwise.
  static void Close();

  // ---- banner ----

  static void SetBannerPosition(BannerPosition position);
  static BannerPosition GetBannerPosition();
  /// Shows the banner of `placement`; before initialisation it stays hidden and OnError follows.
  static void ShowBanner(std::string_view placement);
  static void HideBanner();
  static bool BannerVisible();
  static const std::string& BannerPlacement();

  // ---- per frame ----

  /// Advances a running video by unscaled time and delivers queued notifications. Called once per
  /// frame by the frame loop.
  static void Poll(float unscaledDeltaSeconds);

  /// The window backend calls this with true at start: videos then wait for the player instead
  /// of ending by the headless settings.
  static void SetWindowed(bool windowed);

  // ---- test seams ----

  static void SetSupported(bool supported);
  /// Forgets everything: not initialised, no video, banner hidden, no listeners, supported.
  static void Reset();
};

}  // namespace Engine
