/*
 * Turns an address into a request that curl or an installed responder answers, and that finishes
 * inside a later poll. Get starts a curl transfer, or stores a ready answer and queues the
 * request. Poll hands out queued answers, then drives curl, whose callbacks fill body and
 * progress; both kinds end in Finish, and Texture decodes the finished body on demand. The multi
 * handle, queue, responder and timeout are shared by the whole process without locks, so all of
 * this belongs to one thread.
 */
#include "platform/system/WebRequest.h"

#include <curl/curl.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <array>
#include <utility>

#include "platform/system/WebAddress.h"

namespace {
// A feed or an icon is small; anything this big is a wrong or hostile answer.
constexpr const char* kTooLarge = "response larger than 32 MiB";
// Bounds the memory an icon can take once decoded.
constexpr int kMaxImageSide = 4096;

// stb_image reads more formats than these two, so the signature is what limits the input to PNG
// and JPEG.
bool IsPngOrJpeg(const std::vector<unsigned char>& bytes) {
  static constexpr std::array<unsigned char, 8> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  static constexpr std::array<unsigned char, 3> jpeg{0xff, 0xd8, 0xff};
  auto startsWith = [&](const auto& magic) {
    return bytes.size() >= magic.size() && std::equal(magic.begin(), magic.end(), bytes.begin());
  };
  return startsWith(png) || startsWith(jpeg);
}

std::optional<DownloadedImage> Decode(const std::vector<unsigned char>& bytes, int maxSide,
                                      std::string& error) {
  // Set first so that the early returns carry it. The size check adds to it: 5000 x 300 with a
  // limit of 4096 ends in ": 5000 x 300 is larger than 4096 x 4096".
  error = "cannot decode image";
  if (!IsPngOrJpeg(bytes)) return std::nullopt;
  const auto size = static_cast<int>(bytes.size());
  int width = 0, height = 0, channels = 0;
  if (!stbi_info_from_memory(bytes.data(), size, &width, &height, &channels)) return std::nullopt;
  // Checked before decoding: the pixels of a huge image would cost the frame and the memory.
  maxSide = std::min(maxSide, kMaxImageSide);
  if (width > maxSide || height > maxSide) {
    error += ": " + std::to_string(width) + " x " + std::to_string(height) + " is larger than " +
             std::to_string(maxSide) + " x " + std::to_string(maxSide);
    return std::nullopt;
  }
  // The final 4 asks for RGBA whatever the file holds, so the copy below takes width * height * 4
  // bytes; channels still reports the file's own count.
  unsigned char* pixels = stbi_load_from_memory(bytes.data(), size, &width, &height, &channels, 4);
  if (!pixels) return std::nullopt;
  DownloadedImage image{width, height, {pixels, pixels + size_t(width) * size_t(height) * 4}};
  stbi_image_free(pixels);
  return image;
}
}  // namespace

// The curl side of one request in flight; freeing it cancels the transfer.
struct WebRequest::Transfer {
  CURLM* multi;
  CURL* easy;
  std::array<char, CURL_ERROR_SIZE> errorText{};
  curl_off_t received = 0;
  curl_off_t expected = 0;
  bool tooLarge = false;

  // Stays below 1 in flight: 50 of 200 bytes give 0.25, 200 of 200 give 0.99. An unknown length
  // arrives as 0 and gives 0.
  float Fraction() const {
    return expected > 0 ? std::min(0.99f, float(received) / float(expected)) : 0.0f;
  }
  ~Transfer() {
    curl_multi_remove_handle(multi, easy);
    curl_easy_cleanup(easy);
  }
};

// Process-wide state of all requests: curl's multi handle, the stand-in, the timeout setting.
class WebTransfers {
public:
  // Never destroyed, so a request that outlives static destruction can still unregister.
  static WebTransfers& Instance() {
    static auto* transfers = new WebTransfers;
    return *transfers;
  }

  CURLM* multi = nullptr;
  std::vector<WebRequest*> answered;  // finish at the next poll
  WebRequest::Responder responder;
  double timeoutSeconds = 10;

  bool Start(WebRequest& request);
  void Poll();

private:
  WebTransfers() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi = curl_multi_init();
  }
  static size_t Write(char* bytes, size_t size, size_t count, void* request);
  static int Progress(void* transfer, curl_off_t expected, curl_off_t received, curl_off_t,
                      curl_off_t);
  static std::string ErrorText(CURLcode code, const WebRequest::Transfer& transfer);
};

size_t WebTransfers::Write(char* bytes, size_t size, size_t count, void* target) {
  auto& request = *static_cast<WebRequest*>(target);
  const size_t length = size * count;
  // Returning fewer bytes than offered makes curl abort with a write error; tooLarge lets
  // ErrorText name the real cause.
  if (request.body_.size() + length > WebRequest::kMaxBodyBytes) {
    request.transfer_->tooLarge = true;
    return 0;
  }
  request.body_.insert(request.body_.end(), bytes, bytes + length);
  // text() may have been called mid-transfer, so its cached copy is stale once more bytes arrive.
  request.text_.reset();
  return length;
}

int WebTransfers::Progress(void* target, curl_off_t expected, curl_off_t received, curl_off_t,
                           curl_off_t) {
  auto& transfer = *static_cast<WebRequest::Transfer*>(target);
  transfer.expected = expected;
  transfer.received = received;
  return 0;
}

// Goes from the most specific cause to the least: the size limit, curl's detailed message, then
// the general text for the code. An empty result means success to Finish.
std::string WebTransfers::ErrorText(CURLcode code, const WebRequest::Transfer& transfer) {
  if (code == CURLE_OK) return {};
  if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) return kTooLarge;
  if (transfer.errorText[0] != '\0') return transfer.errorText.data();
  return curl_easy_strerror(code);
}

bool WebTransfers::Start(WebRequest& request) {
  CURL* easy = curl_easy_init();
  if (!easy) return false;
  request.transfer_.reset(new WebRequest::Transfer{multi, easy});
  auto& transfer = *request.transfer_;
  // curl keeps the pointers to the request, the transfer and the error buffer set below, so these
  // must stay at their addresses until the handle is cleaned up.
  curl_easy_setopt(easy, CURLOPT_URL, request.url_.c_str());
  curl_easy_setopt(easy, CURLOPT_PRIVATE, &request);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorText.data());
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WebTransfers::Write);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &request);
  curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &WebTransfers::Progress);
  curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &transfer);
  // Without it an error page counts as a download.
  curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
  curl_easy_setopt(easy, CURLOPT_NOPROXY, "*");
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  // A redirect target does not pass through IsWebAddress, so curl itself has to keep it to http
  // and https.
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t{WebRequest::kMaxBodyBytes});
  curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  // curl takes 0 as no limit, so 0.0004 s, which truncates to 0 ms, becomes 1 ms.
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, std::max(1L, long(timeoutSeconds * 1000)));
  if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
    request.transfer_.reset();
    return false;
  }
  return true;
}

void WebTransfers::Poll() {
  for (WebRequest* request : std::exchange(answered, {})) {
    auto answer = std::move(*request->answer_);
    request->answer_.reset();
    request->body_ = std::move(answer.body);
    request->Finish(std::move(answer.error));
  }
  int running = 0;
  curl_multi_perform(multi, &running);
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    // Read out before Finish, which frees the transfer and so removes the handle; curl's message
    // is not valid after that.
    const CURLcode code = message->data.result;
    WebRequest* request = nullptr;
    curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &request);
    request->Finish(ErrorText(code, *request->transfer_));
  }
}

WebRequest::Response WebRequest::Response::Body(std::string_view bytes) {
  return {{bytes.begin(), bytes.end()}, {}};
}

WebRequest::Response WebRequest::Response::Body(std::vector<unsigned char> bytes) {
  return {std::move(bytes), {}};
}

WebRequest::Response WebRequest::Response::Failure(std::string error) {
  return {{}, std::move(error)};
}

WebRequest::WebRequest(std::string url) : url_(std::move(url)) {}

// The queue holds plain pointers, so a request dropped before the next poll has to take itself
// out. A curl transfer is cancelled when transfer_ is destroyed.
WebRequest::~WebRequest() {
  std::erase(WebTransfers::Instance().answered, this);
}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
  std::shared_ptr<WebRequest> request(new WebRequest(std::move(url)));
  auto& transfers = WebTransfers::Instance();
  // Even a refusal waits for the next poll, so a request is never done when Get returns and
  // callers need no special case.
  if (!IsWebAddress(request->url_))
    request->answer_ = Response::Failure("not an http or https address");
  else if (transfers.responder)
    request->answer_ =
        transfers.responder(request->url_).value_or(Response::Failure("unreachable"));
  else if (!transfers.Start(*request))
    request->answer_ = Response::Failure("cannot start the download");
  if (request->answer_) transfers.answered.push_back(request.get());
  return request;
}

void WebRequest::PollAll() {
  WebTransfers::Instance().Poll();
}

void WebRequest::SetResponder(Responder responder) {
  WebTransfers::Instance().responder = std::move(responder);
}

void WebRequest::SetTimeoutSeconds(double seconds) {
  WebTransfers::Instance().timeoutSeconds = seconds;
}

double WebRequest::timeoutSeconds() {
  return WebTransfers::Instance().timeoutSeconds;
}

void WebRequest::Finish(std::string error) {
  // Runs before the transfer is freed: a failed download keeps the fraction it reached, such as
  // 0.25, while a failed ready answer stays at 0.
  if (error.empty())
    progress_ = 1;
  else if (transfer_)
    progress_ = transfer_->Fraction();
  transfer_.reset();
  done_ = true;
  error_ = std::move(error);
  if (!error_.empty()) body_.clear();
  text_.reset();
}

const std::string& WebRequest::text() const {
  if (!text_) text_.emplace(body_.begin(), body_.end());
  return *text_;
}

float WebRequest::downloadProgress() const {
  return done_ || !transfer_ ? progress_ : transfer_->Fraction();
}

const std::optional<DownloadedImage>& WebRequest::Texture(int maxSide) {
  // A call before the end leaves decoded_ unset and can be repeated. After a decode, later calls
  // return the same result, even with a different maxSide.
  if (!decoded_ && done_ && error_.empty()) {
    decoded_ = true;
    std::string error;
    image_ = Decode(body_, maxSide, error);
    if (!image_) error_ = error;
  }
  return image_;
}
