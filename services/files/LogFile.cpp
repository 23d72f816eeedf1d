#include "services/files/LogFile.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>
#include <vector>

#include "engine/platform/DateTime.h"
#include "engine/platform/Files.h"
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
  if (!Files::Exists(log)) return {};
  for (int n = 1;; ++n) {
    std::filesystem::path upload = Files::Combine(folder, std::string(kUploadPrefix) + "_" + std::to_string(n) + ".txt");
    if (Files::Exists(upload)) continue;
    return Files::Move(log, upload) ? upload : std::filesystem::path();
  }
}

void LogFile::DropOldUploads(const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  struct Old {
    fs::path path;
    fs::file_time_type written;
    long number;
  };
  const std::string prefix = std::string(kUploadPrefix) + "_";
  std::vector<Old> logs;
  for (const fs::path& file : Files::List(folder, prefix)) {
    // Only the names this game gives its old logs: "Upload_" + a number + ".txt".
    const std::string name = file.filename().string();
    if (name.size() <= prefix.size() + 4 || name.compare(name.size() - 4, 4, ".txt") != 0) continue;
    const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - 4);
    if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) continue;
    std::error_code ec;
    if (!fs::is_regular_file(fs::symlink_status(file, ec))) continue;
    fs::file_time_type written = fs::last_write_time(file, ec);
    if (ec) continue;
    logs.push_back({file, written, std::stol(digits)});
  }
  if (logs.size() <= size_t(kKeptUploads)) return;
  // Newest first; of two written at once, the higher number was named later.
  std::sort(logs.begin(), logs.end(), [](const Old& a, const Old& b) {
    return a.written != b.written ? a.written > b.written : a.number > b.number;
  });
  for (size_t i = size_t(kKeptUploads); i < logs.size(); ++i) {
    const std::string name = logs[i].path.filename().string();
    if (Files::Delete(logs[i].path))
      Debug::Log("Dropped the old log " + name + " without uploading it: only the newest " +
                 std::to_string(kKeptUploads) + " are kept");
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
  DropOldUploads(folder);
  return writer;
}

std::shared_ptr<LogFile::Writer> LogFile::OpenInDataFolder() { return Open(Files::DataDir()); }

Engine::Routine LogFile::UploadOld() {
  if (!GameData::Share()->HasLogin()) co_return;
  for (const std::filesystem::path& file : Files::List(Files::DataDir(), kUploadPrefix)) {
    if (!Files::Exists(file)) continue;
    auto created = Files::CreationTime(file);
    std::string date = Engine::DateTime::FormatLocal(created.value_or(Engine::DateTime::Now()), "yyyyMMdd");
    auto accepted = std::make_shared<bool>(false);
    std::shared_ptr<Wait> sent =
        APIs::UserLog::Put(file, date, "", [accepted](const APIs::UserLog::Response&) { *accepted = true; });
    co_yield sent;
    // A refused upload stays for the next start; a failed delete is no reason to stop.
    if (*accepted) Files::Delete(file);
  }
}

}  // namespace Game
