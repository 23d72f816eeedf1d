#pragma once
// Requests whose reply is a typed record: ApiRequest<T> for form POSTs, UploadRequest<T> for the
// log upload (PUT). Both accept a reply only when it arrived without an error, is a JSON object
// and says `Result` "Accepted"; an accepted reply sets the server clock from its `UTC`, as of when
// it came, and then runs `success`.

#include <optional>
#include <string>

#include "services/net/ApiResponse.h"
#include "services/net/ServerTime.h"
#include "services/net/WebRequest.h"

namespace Morvanta::APIs {

/// What ApiRequest and UploadRequest share.
template <class T>
class ReplyRequest : public LightRequest {
  ENGINE_ABSTRACT_COMPONENT(ReplyRequest)
  static_assert(std::is_base_of_v<ApiResponse, T>, "a reply record derives from ApiResponse");

  /// The parsed reply; absent until a reply arrived, or when it was not a JSON object.
  std::optional<T> output;

  void Response() override {
    if (request.Answered()) {
      std::string text = request.Text();
      Verbose("Response");
      Verbose(HidesReply() ? "(hidden: the reply carries credentials)" : text);
      output = ReadReply<T>(text);
    }
    LightRequest::Response();
  }

  void OnSuccess() override {
    if (!output) {
      refusal = "The reply is not a JSON object";
      OnFail();
    } else if (!output->IsAccepted()) {
      refusal = "Result: " + output->Result;
      OnFail();
    } else {
      ServerTime::Sync(output->UTC, request.EndedAt());
      if (success) success();
    }
  }
};

/// The request type of every POST endpoint.
template <class T>
class ApiRequest : public ReplyRequest<T> {
  ENGINE_ABSTRACT_COMPONENT(ApiRequest)
};

/// The request type of the upload endpoint.
template <class T>
class UploadRequest : public ReplyRequest<T> {
  ENGINE_ABSTRACT_COMPONENT(UploadRequest)
};

}  // namespace Morvanta::APIs
