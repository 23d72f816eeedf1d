/*
 * Loads a JSON settings file and hands each value found at a listed dotted path to a callback,
 * logging what is wrong. Read makes a Reader for a single run: its constructor derives the section
 * names from the paths, then Run parses the text, looks up the paths in list order and finally
 * searches the document for names the list does not explain. An unusable file ends the run before
 * the callback is called; a bad field only turns the result false while the rest go on.
 */
#include "engine/platform/Settings.h"

#include <set>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"

namespace fs = std::filesystem;

namespace Engine {
namespace {

// The value at a dotted path, or null; `absentAt` receives the shortest missing prefix.
const Json::Value* Lookup(const Json::Value& root, std::string_view path, std::string* absentAt) {
  const Json::Value* at = &root;
  size_t start = 0;
  for (;;) {
    size_t dot = path.find('.', start);
    std::string key(path.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
    // absentAt stays empty here, so Run does not report the field as missing on top of the
    // section's own error.
    if (!at->is_object()) return nullptr;  // a section of the wrong type; reported by CheckSections
    auto it = at->find(key);
    if (it == at->end()) {
      // For path "a.b.c" and the document {"a": {}} the search fails at b and gives "a.b". At the
      // last key dot is npos, and substr then yields the whole path.
      if (absentAt) *absentAt = std::string(path.substr(0, dot));
      return nullptr;
    }
    at = &*it;
    if (dot == std::string_view::npos) return at;
    start = dot + 1;
  }
}

class Reader {
 public:
  Reader(const fs::path& file, const std::vector<std::string_view>& paths, SettingsFile::Kind kind)
      : file_(file), paths_(paths), complete_(kind == SettingsFile::Kind::Complete) {
    // Every object path that holds fields ("server", "server.codes", ...).
    for (std::string_view path : paths_)
      for (size_t dot = path.find('.'); dot != std::string_view::npos; dot = path.find('.', dot + 1))
        sections_.insert(std::string(path.substr(0, dot)));
  }

  bool Run(const std::function<std::string(size_t, const Json::Value&)>& apply) {
    if (!Files::Exists(file_)) return FileProblem("cannot be read (there is no such file)");
    auto text = Files::ReadText(file_);
    if (!text) return FileProblem("cannot be read");
    std::string parseError;
    auto doc = Json::Parse(*text, &parseError);
    if (!doc) return FileProblem("is not valid JSON (" + parseError + ")");
    if (!doc->is_object()) return FileProblem("must hold one JSON object");

    std::set<std::string> reportedAbsent;
    for (size_t i = 0; i < paths_.size(); ++i) {
      std::string absentAt;
      const Json::Value* value = Lookup(*doc, paths_[i], &absentAt);
      if (!value) {
        // A missing section is named once, not field by field.
        if (complete_ && !absentAt.empty() && reportedAbsent.insert(absentAt).second) FieldProblem(absentAt, "is missing");
        continue;
      }
      // A key whose value is JSON null still counts as given and reaches apply, which can refuse
      // it by returning a text.
      if (auto problem = apply(i, *value); !problem.empty()) FieldProblem(std::string(paths_[i]), problem);
    }
    CheckSections(*doc, "");
    return ok_;
  }

 private:
  // Returns false so that Run can log and leave in one statement; ok_ is not touched.
  bool FileProblem(const std::string& what) {
    Debug::LogError("Settings file '" + file_.string() + "' " + what + "; " +
                    (complete_ ? "the built-in defaults are used" : "the shipped settings are used"));
    return false;
  }

  void FieldProblem(const std::string& path, const std::string& what) {
    Debug::LogError("Settings file '" + file_.string() + "': field '" + path + "' " + what + "; " +
                    (complete_ ? "the built-in default is used" : "the value in force is kept"));
    ok_ = false;
  }

  bool IsField(std::string_view path) const {
    for (std::string_view field : paths_)
      if (field == path) return true;
    return false;
  }

  // Sections must be objects; names that are neither fields nor sections are probably typos.
  void CheckSections(const Json::Value& object, const std::string& prefix) {
    for (auto it = object.begin(); it != object.end(); ++it) {
      std::string path = prefix.empty() ? it.key() : prefix + "." + it.key();
      // A field's own value is not searched, so an object given as a field may hold names of its
      // own.
      if (IsField(path)) continue;
      if (sections_.count(path)) {
        if (it->is_object())
          CheckSections(*it, path);
        else
          FieldProblem(path, "must be an object");
        continue;
      }
      // Only a warning: ok_ is left alone, so unknown names by themselves do not make Run return
      // false.
      Debug::LogWarning("Settings file '" + file_.string() + "': unknown field '" + path + "' is ignored");
    }
  }

  // Both are references: the file path and the list must outlive the Reader.
  const fs::path& file_;
  const std::vector<std::string_view>& paths_;
  bool complete_;
  std::set<std::string, std::less<>> sections_;
  bool ok_ = true;
};

}  // namespace

bool SettingsFile::Read(const fs::path& file, const std::vector<std::string_view>& paths, Kind kind,
                        const std::function<std::string(size_t, const Json::Value&)>& apply) {
  return Reader(file, paths, kind).Run(apply);
}

}  // namespace Engine
