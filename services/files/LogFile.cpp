#include "services/files/LogFile.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

#include "engine/core/Time.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/Files.h"
#include "services/net/API.h"
#include "services/net/UserLog.h"
#include "services/state/GameData.h"

namespace Game {

using Engine::Debug;
using Engine::Files;

namespace {

const std::string kBannerSide(40, '=');

std::string Banner(Engine::LogType type) {
  return kBannerSide + "> " + Engine::LogTypeName(type) + " <" + kBannerSide;
}

// Whether anything is at `path`, a link included, whether or not it leads anywhere.
bool Present(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

// "hh:mm:ss" of the local zone's offset from UTC, with a minus sign west of UTC.
std::string OffsetText(int seconds) {
  const char* sign = seconds < 0 ? "-" : "";
  int s = std::abs(seconds);
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%s%02d:%02d:%02d", sign, s / 3600, s / 60 % 60, s % 60);
  return buffer;
}

}  // namespace

std::filesystem::path LogFile::MoveAside(const std::filesystem::path& folder) {
  std::filesystem::path log = Files::Combine(folder, kName);
  if (!Present(log)) return {};
  for (int n = 1;; ++n) {
    std::filesystem::path upload = Files::Combine(folder, std::string(kUploadPrefix) + "_" + std::to_string(n) + ".txt");
    if (Present(upload)) continue;
    if (Files::Move(log, upload)) return upload;
    // Another game on this folder may have taken the name (or moved the log) at the same moment.
    if (!Present(log)) return {};
    if (!Present(upload)) return {};
  }
}

void LogFile::Hook(Writer& writer, const Engine::LogEntry& entry) {
  switch (entry.type) {
    case Engine::LogType::Error:
    case Engine::LogType::Exception:
      writer.Write(Banner(entry.type));
      writer.Write(entry.message);
      writer.Write(entry.stackTrace);
      writer.Write(Banner(entry.type));
      break;
    case Engine::LogType::Log:
      writer.Write(entry.message);
      break;
    case Engine::LogType::Warning:
    case Engine::LogType::Assert:
      break;
  }
}

std::shared_ptr<LogFile::Writer> LogFile::Open(const std::filesystem::path& folder) {
  MoveAside(folder);
  std::filesystem::path path = Files::Combine(folder, kName);
  auto writer = std::make_shared<Writer>(path);

  // The engine attaches no stack trace to plain messages, so there is nothing to trim here.
  // The hook holds the writer weakly and leaves once the writer is gone.
  std::weak_ptr<Writer> weak = writer;
  auto id = std::make_shared<int>(0);
  *id = Debug::Subscribe([weak, id](const Engine::LogEntry& entry) {
    if (auto w = weak.lock())
      Hook(*w, entry);
    else
      Debug::Unsubscribe(*id);
  });

  auto now = Engine::DateTime::Now();
  writer->Write("Timezone:" + Engine::TimeZoneInfo::StandardName());
  writer->Write("Time offset:" + OffsetText(Engine::TimeZoneInfo::LocalOffsetSeconds()));
  writer->Write("Date: " + Engine::DateTime::FormatLocal(now, "dd-MM-yyyy"));
  writer->Write("Save path:" + path.string());
  Debug::Log("Save path:" + path.string());
  return writer;
}

std::shared_ptr<LogFile::Writer> LogFile::OpenInDataFolder() { return Open(Files::DataDir()); }

Engine::Routine LogFile::UploadOld() {
  if (!GameData::Share()->HasLogin()) co_return;
  // The boot waits on this step: however slowly the server answers, it costs one request's
  // time-out in all, on the game's real clock (the time the game spends away does not count).
  const double end = Engine::Time::realtimeAsDouble() + Morvanta::APIs::API::kTimeoutSeconds;
  auto spent = [end] { return Engine::Time::realtimeAsDouble() >= end; };
  std::erase_if(Uploading(), [](const auto& upload) {
    auto wait = upload.second.lock();
    return !wait || !wait->waitFlag;
  });
  for (const std::filesystem::path& file : Files::List(Files::DataDir(), kUploadPrefix)) {
    // Only the game's own old logs go up: a link, a folder or a device under such a name is left
    // where it is, unsent.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(file, ec))) continue;
    // A log whose upload an earlier login cut short is still on its way: it is not sent twice.
    if (Uploading().count(file)) continue;
    if (spent()) co_return;  // the rest stay for the next start
    auto created = Files::CreationTime(file);
    std::string date = Engine::DateTime::FormatLocal(created.value_or(Engine::DateTime::Now()), "yyyyMMdd");
    auto accepted = std::make_shared<bool>(false);
    auto refused = std::make_shared<bool>(false);
    // The server has the log once it accepts it, even after the step stopped waiting: it goes then.
    std::shared_ptr<Wait> sent = APIs::UserLog::Put(
        file, date, "",
        [accepted, file](const APIs::UserLog::Response&) {
          *accepted = true;
          Files::Delete(file);  // a failed delete is no reason to stop
        },
        [refused] { *refused = true; });
    // A file that cannot be read posts nothing (its wait comes back released) and costs the
    // server no request: the next one goes.
    const bool posted = sent->waitFlag;
    if (posted) Uploading()[file] = sent;
    Engine::WaitUntil answered{[sent, end] { return !sent->waitFlag || Engine::Time::realtimeAsDouble() >= end; }};
    co_yield answered;
    // Cut short: the upload goes on to its own end and its reply still decides; the log stays
    // until the server accepts it, and the ones after it stay for the next start.
    if (sent->waitFlag) co_return;
    if (*accepted) continue;
    // A log the server refused stays for the next start, and the next one goes. A server that
    // fails or does not answer would cost a whole time-out for every other log, and the boot
    // waits on them: this one and the rest stay for the next start.
    if (posted && !*refused) co_return;
  }
}

std::map<std::filesystem::path, std::weak_ptr<Wait>>& LogFile::Uploading() {
  static std::map<std::filesystem::path, std::weak_ptr<Wait>> uploads;
  return uploads;
}

}  // namespace Game
