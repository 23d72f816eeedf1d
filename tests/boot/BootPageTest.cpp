/*
 * Boots the game from its first scene and follows it until the menu opens, with no network, with a
 * server that fails or with a fake one that answers. A test first sets the network state and
 * writes the account and cache files into a temporary data folder, because the boot reads them,
 * then loads the boot scene and steps frames. Offline tests wait by game time, which makes their
 * time bounds exact; those that talk to a socket use the pump helpers of the server fixture. What
 * the boot achieved is read from the shared game data, the files left in the folder and the
 * requests the server saw. The last tests turn to the music and popup that the menu scene brings
 * along.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "content/boot/BootScene.h"
#include "content/menu/MenuScene.h"
#include "engine/platform/FileWriter.h"
#include "engine/core/Core.h"
#include "engine/net/Network.h"
#include "engine/platform/Files.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/Extensions.h"
#include "foundation/GlobalAudio.h"
#include "engine_platform/TestHelpers.h"
#include "services/boot/FirstPage.h"
#include "services/boot/MainOnline.h"
#include "services/files/UserFile.h"
#include "services/state/GameData.h"
#include "services/state/SaveData.h"
#include "support/FakeGameServer.h"
#include "support/Listening.h"

using namespace Engine;
using Game::GameData;
using Game::GameSettings;
using Game::Settings;
namespace fs = std::filesystem;

namespace {

// A cached server reply in plain text; it has to be encrypted before it goes into game.dat. Skill
// number 4 is expected to come out as `Assault`.
const char* kCachedRecord =
    R"({"Result":"Accepted","UTC":"1700000000","Save":{"Souls":777,"Hp":4,"Mp":3,"SkillUsing":4},"Record":null,"Config":null})";

// Gives each test an empty data folder and a registry that holds just the boot and menu scenes.
// Tests that boot more than once replace the folder with one of their own for each round.
class BootPageTest : public TestSupport::GameServerTest {
 protected:
  void SetUp() override {
    GameServerTest::SetUp();
    Files::SetDataDir(dir.Path());
    // Cleared before registering, so scenes left by other tests play no part.
    SceneManager::ClearRegistry();
    Content::RegisterBootScene();
    Content::RegisterMenuScene();
  }
  void TearDown() override {
    // The base shuts down first, while the data folder is still set. The folder itself is a member
    // and outlives this call.
    GameServerTest::TearDown();
    SceneManager::ClearRegistry();
    Files::SetDataDir({});
  }

  // The step after the request lets the boot scene run its first frame, so a test can look for the
  // page right after this call.
  static void Boot() {
    SceneManager::LoadScene(Content::kBootScenePath);
    Application::Step();
  }
  static std::string ActiveScene() { return SceneManager::GetActiveScene()->path(); }
  static bool InMenu() { return ActiveScene() == Content::kMenuScenePath; }
  // Null once the page or its text is gone, as after the change to the menu.
  static Text* Connect() {
    auto* page = GameObject::FindObjectOfType<Game::FirstPage>();
    return page ? page->connect.Get() : nullptr;
  }

  /// Steps frames of game time until `done` or `seconds` passed; the game time at the end.
  static float RunUntil(const std::function<bool()>& done, float seconds) {
    // The limit counts game time from now, so a slow machine does not change the outcome. Running
    // out of time is not reported, which is why callers check `InMenu` afterwards.
    float until = Time::time() + seconds;
    while (!done() && Time::time() < until) Application::Step();
    return Time::time();
  }

  TestSupport::TempDir dir;
};

}  // namespace

TEST_F(BootPageTest, DotsGrowOncePerSecondAndStartOver) {
  // With an account but no network the page stays on "Connecting" for about 10 s, well beyond the
  // 5.5 s watched here.
  Network::Force(NetworkReachability::NotReachable);
  Game::UserFile::Write(dir / "user.dat", {"u-1", "a-1"});
  Boot();
  ASSERT_NE(Connect(), nullptr);
  EXPECT_EQ(Connect()->text, "Connecting");
  std::vector<std::pair<float, std::string>> changes;
  std::string last = Connect()->text;
  // Changes come at about 1, 2, 3, 4 and 5 s, so stopping at 5.5 s catches five of them and not
  // the sixth.
  while (Time::time() < 5.5f) {
    Application::Step();
    if (Connect()->text != last) {
      last = Connect()->text;
      changes.emplace_back(Time::time(), last);
    }
  }
  const char* expected[] = {"Connecting.", "Connecting..", "Connecting...", "Connecting", "Connecting."};
  ASSERT_EQ(changes.size(), 5u);
  const float frame = 1.f / 60;
  EXPECT_GE(changes[0].first, 1.f);
  EXPECT_LE(changes[0].first, 1.f + 3 * frame) << "a second after the page started";
  for (size_t i = 0; i < changes.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(changes[i].second, expected[i]);
    // Each gap is measured from the change before it, so a first dot that is a few frames late
    // does not fail the later ones.
    if (i > 0) {
      EXPECT_NEAR(changes[i].first - changes[i - 1].first, 1.f, 1.5f * frame);
    }
  }
}

TEST_F(BootPageTest, WithAnAccountAndNoNetworkTheMenuOpensOfflineAfterTwoNetworkWaits) {
  Network::Force(NetworkReachability::NotReachable);
  // The saved account makes the boot try a login instead of creating an account.
  Game::UserFile::Write(dir / "user.dat", {"u-1", "a-1"});
  Files::WriteText(dir / "game.dat", Game::PlayerData::Encrypt(kCachedRecord).value());
  Boot();
  EXPECT_EQ(ActiveScene(), Content::kBootScenePath);
  float opened = RunUntil(InMenu, 20);
  ASSERT_TRUE(InMenu());
  // The failed "UserLogin" and the failed "GameConfig", 5 s each, then the 0.3 s fade.
  EXPECT_GE(opened, 10.f);
  // The sum is 5 + 5 + 0.3 = 10.3 s; the bound leaves another 0.3 s for single frames.
  EXPECT_LE(opened, 10.6f);
  GameData* data = GameData::Share();
  EXPECT_TRUE(data->Offline);
  EXPECT_EQ(data->user.uid, "u-1");
  EXPECT_EQ(data->player.soul, 777) << "the cached record";
  EXPECT_EQ(data->player.hp, 4);
  EXPECT_EQ(data->player.skill, Game::HeroSkill::Assault);
  // The waits end without anything having been sent, so the data above can only come from the
  // files.
  EXPECT_EQ(server.RequestCount(), 0u);

  // The menu holds the watcher with its marks, shown while offline.
  auto* watcher = GameObject::FindObjectOfType<Game::MainOnline>();
  ASSERT_NE(watcher, nullptr);
  // Gives the watcher a frame to switch its marks on before they are read.
  Application::Step();
  // Stops the test here if a mark is not wired up, as the lines below go through these handles.
  ASSERT_TRUE(watcher->textOffline && watcher->dimSkill && watcher->dimShop && watcher->loginScript);
  EXPECT_TRUE(watcher->textOffline->activeSelf());
  EXPECT_TRUE(watcher->dimSkill->activeSelf());
  EXPECT_TRUE(watcher->dimShop->activeSelf());
}

TEST_F(BootPageTest, TheTextFadesOutOverAThirdOfASecondBeforeTheMenuOpens) {
  Network::Force(NetworkReachability::NotReachable);
  Game::UserFile::Write(dir / "user.dat", {"u-1", "a-1"});
  Boot();
  // A handle and not a plain pointer, because the text disappears with the boot scene while the
  // function below is still being called.
  Handle<Text> connect = Connect();
  float began = -1, ended = -1, last = 1;
  bool rising = false;
  // The condition also does the measuring: it is called once before each step and so sees the
  // alpha of each frame. `began` keeps the first moment below 1, `ended` the first at 0, and
  // `rising` stays set once the alpha has gone up.
  RunUntil([&] {
    if (Text* t = connect.Get()) {
      float a = t->color.a;
      if (a < 1 && began < 0) began = Time::time();
      if (a <= 0 && ended < 0) ended = Time::time();
      rising = rising || a > last;
      last = a;
    }
    return InMenu();
  }, 20);
  ASSERT_TRUE(InMenu());
  ASSERT_GT(began, 9.9f) << "only after both network waits";
  ASSERT_GT(ended, began);
  // Start and end are each known only to the frame, hence the tolerance of two frames.
  EXPECT_NEAR(ended - began, 0.3f, 2.f / 60);
  EXPECT_FALSE(rising) << "the alpha only goes down";
}

TEST_F(BootPageTest, ABrokenCacheOfflineOpensTheMenuWithAnEmptyRecordAndKeepsTheFile) {
  Network::Force(NetworkReachability::NotReachable);
  Game::UserFile::Write(dir / "user.dat", {"u-1", "a-1"});
  Files::WriteText(dir / "game.dat", "garbage that is not a cache");
  Boot();
  RunUntil(InMenu, 20);
  ASSERT_TRUE(InMenu());
  EXPECT_EQ(GameData::Share()->player.soul, 0);
  EXPECT_EQ(GameData::Share()->player.hp, 0);
  // An unreadable cache is left byte for byte as it was, not overwritten with the empty record.
  EXPECT_EQ(Files::ReadText(dir / "game.dat"), "garbage that is not a cache");
}

TEST_F(BootPageTest, ACacheThatIsNoRegularFileOfflineOpensTheMenuWithAnEmptyRecord) {
  // Opening a FIFO to read can block until somebody writes, and a folder cannot be read as text at
  // all. Neither may keep the menu from opening.
  for (const char* kind : {"FIFO", "folder"}) {
    SCOPED_TRACE(kind);
    TestSupport::TempDir folder;
    Files::SetDataDir(folder.Path());
    Network::Force(NetworkReachability::NotReachable);
    Game::UserFile::Write(folder / "user.dat", {"u-1", "a-1"});
    // Filled for the FIFO round only. Declared after the folder, it is destroyed before the folder
    // is removed.
    std::optional<TestSupport::GuardedFifo> fifo;
    if (std::string(kind) == "FIFO") fifo.emplace(folder / "game.dat");
    else fs::create_directories(folder / "game.dat");
    Boot();
    RunUntil(InMenu, 20);
    ASSERT_TRUE(InMenu());
    EXPECT_FALSE(fifo && fifo->Rescued()) << "the boot waited for someone to write into the FIFO";
    EXPECT_TRUE(GameData::Share()->Offline);
    EXPECT_EQ(GameData::Share()->player.soul, 0);
    EXPECT_TRUE(Files::Exists(folder / "game.dat")) << "left where it is";
    // Ends this round's game while its folder still exists, so the next kind starts from nothing.
    Application::Reset();
  }
}

TEST_F(BootPageTest, WithoutAccountOrNetworkTheMenuOpensOfflineAfterOneNetworkWait) {
  Network::Force(NetworkReachability::NotReachable);
  Boot();
  float opened = RunUntil(InMenu, 25);
  ASSERT_TRUE(InMenu()) << "a first start without a network must not hang on Connecting";
  // The failed "UserCreate" waits 5 s for the network; the refresh asks nothing without a session.
  EXPECT_GE(opened, 5.f);
  EXPECT_LE(opened, 11.f);
  GameData* data = GameData::Share();
  EXPECT_TRUE(data->Offline);
  EXPECT_FALSE(data->IsUserExist());
  // No account was received, so none may be written; a later start must be able to ask for one
  // again.
  EXPECT_FALSE(Files::Exists(dir / "user.dat"));
  EXPECT_EQ(server.RequestCount(), 0u);
}

namespace {

// A server on 127.0.0.1 that takes every connection and hangs up without a word.
class HangUpServer {
 public:
  // The port is left at 0, so the system picks a free one, and `getsockname` then reads back
  // which. The thread starts last, when the socket is already listening.
  HangUpServer() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&at), sizeof at);
    ::listen(fd_, 16);
    socklen_t size = sizeof at;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&at), &size);
    port_ = ntohs(at.sin_port);
    thread_ = std::thread([this] {
      // `accept` blocks until a client comes; the client is closed at once, which it sees as a
      // connection that ended without a reply. A negative result ends the loop and the thread.
      for (int client; (client = ::accept(fd_, nullptr, nullptr)) >= 0;) ::close(client);
    });
  }
  ~HangUpServer() {
    ::shutdown(fd_, SHUT_RDWR);  // ends the accept
    // Joined before the descriptor is closed, so the thread can never call `accept` on a number
    // that was already released or reused.
    thread_.join();
    ::close(fd_);
  }
  int Port() const { return port_; }

 private:
  int fd_ = -1;
  int port_ = 0;
  std::thread thread_;
};

}  // namespace

TEST_F(BootPageTest, AFirstStartWithoutAnAnsweringServerOpensTheMenuOfflineAndTheWatcherMakesTheAccountLater) {
  HangUpServer hangUp;
  // The replies are ready from the start, but the boot is sent to another port and cannot reach
  // them until the address is switched back below.
  server.Reply("UserCreate", server.Accepted(R"("UID":"u-8","Access":"a-8")"));
  server.Reply("UserLogin", server.Accepted(R"("UID":"u-8","Token":"tok-8")"));
  server.Reply("UserLoad", server.Accepted(R"("Save":{"Souls":8})"));
  TestSupport::ClosedPort closed;
  struct Case {
    const char* what;
    int port;
  };
  for (const Case& c : {Case{"a closed port", closed.Port()}, Case{"a server that hangs up", hangUp.Port()}}) {
    SCOPED_TRACE(c.what);
    TestSupport::TempDir folder;
    Files::SetDataDir(folder.Path());
    // The fake server is shared by both rounds, so the count of "UserCreate" has to start from
    // zero in each.
    server.ClearRequests();
    // Only the address differs from the working settings, so a failure comes from the connection
    // and not from some other value.
    GameSettings down = server.Settings();
    down.server.baseUrl = "http://127.0.0.1:" + std::to_string(c.port) + "/";
    Settings::Set(down);
    Boot();
    ASSERT_TRUE(Pump(InMenu)) << "the boot must not keep asking for an account";
    GameData* data = GameData::Share();
    EXPECT_TRUE(data->Offline);
    EXPECT_FALSE(data->IsUserExist());
    EXPECT_FALSE(Files::Exists(folder / "user.dat"));

    // The server answers again: the connectivity watcher makes the account and logs in.
    data->apiSecret = server.Settings().server;
    ASSERT_TRUE(Pump([&] { return !data->Offline; }));
    // The failed attempts went to the other port, so the one request seen here is the watcher's
    // own.
    EXPECT_EQ(server.RequestsFor("UserCreate").size(), 1u);
    EXPECT_TRUE(data->HasLogin());
    Engine::FileWriter::Flush();  // the account is saved on the file writer's thread
    EXPECT_TRUE(Files::Exists(folder / "user.dat"));
    Application::Reset();
  }
}

TEST_F(BootPageTest, AgainstTheServerItLogsInAndOpensTheMenuOnline) {
  server.Reply("UserCreate", server.Accepted(R"("UID":"u-5","Access":"a-5")"));
  server.Reply("UserLogin", server.Accepted(R"("UID":"u-5","Token":"tok-5")"));
  server.Reply("UserLoad", server.Accepted(R"("Save":{"Souls":55,"Hp":1})"));
  // A file left over from an earlier run, which has to be gone once the boot is through.
  Files::WriteText(dir / "Upload_1.txt", "old\n");
  Boot();
  // Replies come at once in game time, so the 30 s below are the game's own, not the machine's.
  ASSERT_TRUE(PumpAnsweringAtOnce(InMenu));
  std::vector<std::string> keys;
  // Drops the leading slash of the path, so "/UserCreate" is compared as "UserCreate".
  for (const auto& r : server.Requests()) keys.push_back(r.path.substr(1));
  // The boot page's own refresh comes within 30 s of the login's, so it asks nothing.
  EXPECT_EQ(keys, (std::vector<std::string>{"UserCreate", "UserLogin", "UserLog", "GameConfig", "UserLoad"}));
  GameData* data = GameData::Share();
  EXPECT_FALSE(data->Offline);
  EXPECT_TRUE(data->FirstGame);
  EXPECT_EQ(data->player.soul, 55);
  Engine::FileWriter::Flush();  // saves land on the file writer's thread
  // The file holds the id and the access key; the session token "tok-5" from the login is not
  // saved.
  EXPECT_EQ(Files::ReadText(dir / "user.dat"), R"({"uid":"u-5","access":"a-5"})");
  EXPECT_TRUE(Files::Exists(dir / "game.dat"));
  EXPECT_FALSE(Files::Exists(dir / "Upload_1.txt"));

  auto* watcher = GameObject::FindObjectOfType<Game::MainOnline>();
  ASSERT_NE(watcher, nullptr);
  EXPECT_FALSE(watcher->textOffline->activeSelf()) << "online: no offline marks";
  EXPECT_FALSE(watcher->dimShop->activeSelf());
}

TEST_F(BootPageTest, TheAudioRouterAndItsGlobalPlayersOutlastTheBootScene) {
  Network::Force(NetworkReachability::NotReachable);
  Boot();
  GlobalAudio* router = GlobalAudio::_ptr.Get();
  ASSERT_NE(router, nullptr);
  // Kept to compare addresses later: the same player objects must survive the change of scene, not
  // equal new ones.
  Bgm* music = router->globalBgm.Get();
  Sfx* sounds = router->globalSfx.Get();
  ASSERT_TRUE(music && sounds);
  ASSERT_TRUE(music->Source());
  EXPECT_FALSE(music->Source()->isPlaying()) << "silent until the game asks for music";

  // Goes to the menu directly, without waiting for the boot to finish.
  SceneManager::LoadScene(Content::kMenuScenePath);
  Application::Step();
  ASSERT_TRUE(InMenu());
  EXPECT_EQ(GlobalAudio::_ptr.Get(), router);
  EXPECT_EQ(router->globalBgm.Get(), music);
  EXPECT_EQ(router->globalSfx.Get(), sounds);
  EXPECT_EQ(GameObject::FindObjectsOfType<GlobalAudio>().size(), 1u);
  // Requests go to the menu's own players where it has them, else to the global ones.
  EXPECT_NE(router->BGM(), nullptr);
  EXPECT_NE(router->SFX(), nullptr);

  // Coming back to the boot scene does not make a second router.
  Boot();
  EXPECT_EQ(GameObject::FindObjectsOfType<GlobalAudio>().size(), 1u);
  EXPECT_EQ(router->globalBgm.Get(), music);
}

TEST_F(BootPageTest, TheMenuPlaysItsOwnMusicFromItsEntranceOnAndNotWithTheMusicOff) {
  Network::Force(NetworkReachability::NotReachable);
  Boot();
  GlobalAudio* router = GlobalAudio::_ptr.Get();
  ASSERT_NE(router, nullptr);
  for (bool musicOn : {true, false}) {
    SCOPED_TRACE(musicOn ? "music on" : "music off");
    // Set before the menu loads, since the entrance is what is being tested with the music on and
    // off.
    Game::SaveData::Share()->volume_Bgm = musicOn ? 1.f : 0.f;
    // Music was playing, as after a battle: its stage gave its loop to the router's players.
    router->SetBgm(nullptr, AudioClip::Tone("Stage Loop", 330, 2));
    router->PlayBgm();
    Application::Step();
    // Also holds with the volume at 0: the switch mutes the music but does not stop it. Were
    // nothing playing here, the later check that the entrance stopped it would prove nothing.
    ASSERT_TRUE(router->globalBgm->Source()->isPlaying());

    test::Listener ears;
    SceneManager::LoadScene(Content::kMenuScenePath);
    float heard = 0;
    // Sixty frames are one second of game time; the loudest sample of that second is kept.
    for (int i = 0; i < 60; ++i) {
      Application::Step();
      heard = std::max(heard, test::Peak(ears.Hear()));
    }
    ASSERT_TRUE(InMenu());
    EXPECT_FALSE(router->globalBgm->Source()->isPlaying()) << "the entrance stopped the music that was playing";
    GameObject* menuMusic = GameObject::Find("Menu Music");
    ASSERT_NE(menuMusic, nullptr);
    auto* source = menuMusic->GetComponent<AudioSource>();
    ASSERT_TRUE(source->clip());
    EXPECT_EQ(source->clip()->name, "Menu Theme");
    EXPECT_TRUE(source->loop());
    EXPECT_TRUE(source->isPlaying()) << "a second after the entrance";
    if (musicOn) {
      EXPECT_GT(heard, 0.1f);
    } else {
      // The theme is already running at this point, as checked above, but not a single sample of
      // it may be heard.
      EXPECT_EQ(heard, 0.f);
      // The switch turned on in the settings brings the menu's music in at the next frame.
      Game::SaveData::Share()->volume_Bgm = 1;
      Application::Step();
      EXPECT_GT(test::Peak(ears.Hear(0.1f)), 0.1f);
    }
  }
}

TEST_F(BootPageTest, TheMessagePopupClosesFromItsButton) {
  SceneManager::LoadScene(Content::kMenuScenePath);
  Application::Step();
  auto* popup = GameObject::FindObjectOfType<Game::MainPopMessage>(true);
  ASSERT_NE(popup, nullptr);
  // Switched on by hand, so that the last check can only pass because the button closed it.
  popup->gameObject()->SetActive(true);
  auto* close = Extensions::GetChild(popup->gameObject(), "Close");
  ASSERT_NE(close, nullptr);
  // Calls the button's handlers directly, without a pointer event. The popup has to close within
  // this call, as no frame is stepped afterwards.
  close->GetComponent<Button>()->onClick.Invoke();
  EXPECT_FALSE(popup->gameObject()->activeSelf());
}
