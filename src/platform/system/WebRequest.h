// WebRequest.h — downloads one http or https address for a timed routine to wait on.
//
// Transfers run on curl's multi interface, driven from the main thread: the frame loop calls
// WebRequest::PollAll() once per frame, and a request only ever finishes inside that call, so a
// routine waiting on isDone() resumes on the main thread at a frame boundary. Requests are not
// thread-safe; create, read and drop them on the main thread. Dropping a request in flight
// cancels its transfer.
//
// For scripted runs without a network, SetResponder installs a stand-in that answers every
// request; such requests finish on the next PollAll() and never touch the network.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Runtime.h"

struct DownloadedImage {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgba;  // width * height * 4 bytes, rows top to bottom
};

class WebRequest {
public:
  // What a stand-in answers for an address: a body, or an error text.
  struct Response {
    std::vector<unsigned char> body;
    std::string error;  // non-empty makes the request fail with this text

    static Response Body(std::string_view bytes);
    static Response Body(std::vector<unsigned char> bytes);
    static Response Failure(std::string error);
  };
  // Answers a request, or nullopt for an address it does not know ("unreachable").
  using Responder = std::function<std::optional<Response>(const std::string& url)>;

  static std::shared_ptr<WebRequest> Get(std::string url);

  // A body larger than this fails the download.
  static constexpr size_t kMaxBodyBytes = size_t{32} << 20;

  // Advances every transfer and finishes the ones that are complete. Main thread, once a frame.
  static void PollAll();

  // An empty function removes the stand-in; requests already made keep their answer.
  static void SetResponder(Responder responder);

  // Whole-transfer limit for requests made from now on; 10 s unless set.
  static void SetTimeoutSeconds(double seconds);
  static double timeoutSeconds();

  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;
  ~WebRequest();

  const std::string& url() const { return url_; }
  bool isDone() const { return done_; }
  const std::string& error() const { return error_; }               // empty on success
  const std::vector<unsigned char>& data() const { return body_; }  // empty if it failed
  const std::string& text() const;                                  // data() as text
  // Fraction received; exactly 1 only once the download has finished without error.
  float downloadProgress() const;

  // The body decoded as a PNG or JPEG image, decoded on the first call after a successful
  // download. A body that is no image gives nullopt and the error "cannot decode image"; an
  // image wider or taller than `maxSide` (at most 4096) is not decoded and gives nullopt too.
  const std::optional<DownloadedImage>& Texture(int maxSide = 4096);

private:
  struct Transfer;
  friend class WebTransfers;

  explicit WebRequest(std::string url);
  void Finish(std::string error);

  std::string url_;
  bool done_ = false;
  std::string error_;
  std::vector<unsigned char> body_;
  mutable std::optional<std::string> text_;
  float progress_ = 0;
  std::optional<Response> answer_;  // a stand-in's or a refusal's, given out at the next poll
  std::unique_ptr<Transfer> transfer_;
  bool decoded_ = false;
  std::optional<DownloadedImage> image_;
};

// The frame system that polls downloads at the end of each frame, so that a routine waiting on
// one resumes in the frame after it finished.
class DownloadPolling : public FrameSystem {
public:
  void EndOfFrame() override { WebRequest::PollAll(); }
};
