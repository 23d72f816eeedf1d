#pragma once
// Materials: named float, colour, vector and texture-offset properties that a shader would read.
//
// A material is an asset shared by pointer. Renderers share theirs until a component asks for its
// own copy (Renderer::material()); everything else that writes one changes it for every user.
// The window backend gives the properties the game uses a simple visible meaning (see
// engine/render/README.md); headless they are only values.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

/// Property names to ids, as shaders know them. Ids are stable for the run of the program.
class Shader {
 public:
  /// The id of a property name ("_Progress"); the same name always gives the same id.
  static int PropertyToID(std::string_view name);
  /// The name of an id made by PropertyToID ("" for an unknown id).
  static const std::string& PropertyName(int id);
};

class Material {
 public:
  Material() = default;
  /// `shaderName` tells the window backend how to read the properties ("Sprites/Default",
  /// "Dissolve", ...).
  explicit Material(std::string shaderName) : shaderName(std::move(shaderName)) {}

  std::string name;
  std::string shaderName = "Sprites/Default";

  // ---- floats ----
  void SetFloat(int id, float value);
  void SetFloat(std::string_view property, float value) { SetFloat(Shader::PropertyToID(property), value); }
  /// 0 when the property was never set.
  float GetFloat(int id) const;
  float GetFloat(std::string_view property) const { return GetFloat(Shader::PropertyToID(property)); }
  void SetInt(std::string_view property, int value) { SetFloat(property, static_cast<float>(value)); }
  int GetInt(std::string_view property) const { return static_cast<int>(GetFloat(property)); }

  // ---- colours ----
  void SetColor(int id, Color value);
  void SetColor(std::string_view property, Color value) { SetColor(Shader::PropertyToID(property), value); }
  /// White when the property was never set.
  Color GetColor(int id) const;
  Color GetColor(std::string_view property) const { return GetColor(Shader::PropertyToID(property)); }
  /// The main colour "_Color".
  Color color() const { return GetColor(ColorId()); }
  void SetColor(Color value) { SetColor(ColorId(), value); }

  // ---- vectors ----
  void SetVector(int id, Vec4 value);
  void SetVector(std::string_view property, Vec4 value) { SetVector(Shader::PropertyToID(property), value); }
  Vec4 GetVector(int id) const;
  Vec4 GetVector(std::string_view property) const { return GetVector(Shader::PropertyToID(property)); }

  // ---- texture offsets ----
  void SetTextureOffset(int id, Vec2 offset);
  void SetTextureOffset(std::string_view texture, Vec2 offset) { SetTextureOffset(Shader::PropertyToID(texture), offset); }
  Vec2 GetTextureOffset(int id) const;
  Vec2 GetTextureOffset(std::string_view texture) const { return GetTextureOffset(Shader::PropertyToID(texture)); }
  /// The offset of the main texture "_MainTex".
  Vec2 mainTextureOffset() const { return GetTextureOffset(MainTexId()); }
  void SetMainTextureOffset(Vec2 offset) { SetTextureOffset(MainTexId(), offset); }

  /// True when the property was set as any kind.
  bool HasProperty(int id) const;
  bool HasProperty(std::string_view property) const { return HasProperty(Shader::PropertyToID(property)); }
  /// Takes every property of `other` (name and shader stay).
  void CopyPropertiesFrom(const Material& other);

  /// A new material with the same shader and properties (what the original engine calls
  /// `new Material(source)`); null for a null source.
  static std::shared_ptr<Material> Copy(const std::shared_ptr<Material>& source);

  static int ColorId();
  static int MainTexId();

 private:
  template <class T>
  using Table = std::vector<std::pair<int, T>>;
  Table<float> floats_;
  Table<Color> colors_;
  Table<Vec4> vectors_;
  Table<Vec2> offsets_;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace Engine
