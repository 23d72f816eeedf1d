/*
 * Stores material properties by integer id and hands out those ids for names. Names go through one
 * process-wide table, so the same name gives the same id for all materials. Each material keeps a
 * small list of id and value pairs per value type, and the getters fall back to a default when the
 * id is absent.
 */
#include "engine/render/Material.h"

#include <unordered_map>

namespace Engine {
namespace {

struct PropertyNames {
  std::unordered_map<std::string, int> ids;
  std::vector<std::string> names{""};  // id 0 is never handed out
};

PropertyNames& Names() {
  static PropertyNames n;
  return n;
}

// Replaces the value if the id is present, so an id appears at most once per table. The search is
// linear, which suits short lists.
template <class T>
void Put(std::vector<std::pair<int, T>>& table, int id, T value) {
  for (auto& [k, v] : table)
    if (k == id) {
      v = value;
      return;
    }
  table.emplace_back(id, value);
}

// The pointer goes into the table and is valid only until the table next changes.
template <class T>
const T* Look(const std::vector<std::pair<int, T>>& table, int id) {
  for (auto& [k, v] : table)
    if (k == id) return &v;
  return nullptr;
}

}  // namespace

int Shader::PropertyToID(std::string_view name) {
  auto& n = Names();
  auto it = n.ids.find(std::string(name));
  if (it != n.ids.end()) return it->second;
  // Ids follow the order of first use, starting at 1, so they can differ between runs and should
  // not be saved.
  int id = static_cast<int>(n.names.size());
  n.names.emplace_back(name);
  n.ids.emplace(std::string(name), id);
  return id;
}

const std::string& Shader::PropertyName(int id) {
  auto& n = Names();
  // Unknown ids give the empty name of slot 0. The reference may become invalid when a new name is
  // added.
  return id > 0 && id < static_cast<int>(n.names.size()) ? n.names[static_cast<size_t>(id)] : n.names[0];
}

int Material::ColorId() {
  static const int id = Shader::PropertyToID("_Color");
  return id;
}

int Material::MainTexId() {
  static const int id = Shader::PropertyToID("_MainTex");
  return id;
}

void Material::SetFloat(int id, float value) { Put(floats_, id, value); }
// Returns 0 both for a missing value and for a stored 0; HasProperty tells them apart.
float Material::GetFloat(int id) const {
  const float* v = Look(floats_, id);
  return v ? *v : 0.f;
}

void Material::SetColor(int id, Color value) { Put(colors_, id, value); }
Color Material::GetColor(int id) const {
  const Color* v = Look(colors_, id);
  return v ? *v : Color::White();
}

void Material::SetVector(int id, Vec4 value) { Put(vectors_, id, value); }
Vec4 Material::GetVector(int id) const {
  const Vec4* v = Look(vectors_, id);
  return v ? *v : Vec4{};
}

void Material::SetTextureOffset(int id, Vec2 offset) { Put(offsets_, id, offset); }
Vec2 Material::GetTextureOffset(int id) const {
  const Vec2* v = Look(offsets_, id);
  return v ? *v : Vec2{};
}

// True if the id is in one of the four tables, whatever its type, so the getter for another type
// can still return its default.
bool Material::HasProperty(int id) const {
  return Look(floats_, id) || Look(colors_, id) || Look(vectors_, id) || Look(offsets_, id);
}

// Replaces all four tables, dropping properties that `other` lacks, and leaves the shader name as
// it was.
void Material::CopyPropertiesFrom(const Material& other) {
  floats_ = other.floats_;
  colors_ = other.colors_;
  vectors_ = other.vectors_;
  offsets_ = other.offsets_;
}

std::shared_ptr<Material> Material::Copy(const std::shared_ptr<Material>& source) {
  return source ? std::make_shared<Material>(*source) : nullptr;
}

}  // namespace Engine
