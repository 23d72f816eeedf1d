#pragma once
// Turns request fields into what goes on the wire (text pairs, a url-encoded form) and into the
// lines of the verbose log.

#include <string>
#include <string_view>

#include "engine/net/Http.h"
#include "services/net/ApiParams.h"

namespace Morvanta::APIs {

class Builder {
 public:
  /// The text a value is sent as: a text as it is, integers in decimal, a flag as 1 or 0, a float
  /// in its shortest round-trip form (1.0 gives "1", 0.1f gives "0.1"), a JSON value as ToJson.
  static std::string Text(const ApiParams::Value& value);

  /// The fields as (name, text) pairs, in order.
  static Engine::HttpFields KeyValues(const ApiParams& params);

  /// The url-encoded (UTF-8) form of the fields, in order: the body of a POST.
  static std::string Form(const ApiParams& params);

  /// JSON text of a value in the server's convention: a text or number as its text in double
  /// quotes; an object as {"key":ToJson(member),...}; an array as [ToJson(item),...]; null as null.
  /// Quoted texts are escaped, so any text makes valid JSON.
  static std::string ToJson(const ApiParams::Value& value);

  /// One line per field, "[name]:text", for the verbose log. Credentials (`Token`, `Secret`,
  /// `Access`, `UID`) are listed by name with their value hidden.
  static std::string ToString(const ApiParams& params);

  /// Whether a field carries a credential and must never be logged with its value.
  static bool IsSecretField(std::string_view name);
};

}  // namespace Morvanta::APIs
