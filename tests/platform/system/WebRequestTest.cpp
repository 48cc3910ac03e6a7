/*
 * Checks WebRequest in two settings: against a real HTTP server on the loopback interface, and
 * against a responder that answers without a network. Requests begin with Get and end inside
 * PollAll, so a test either loops in Await or polls once, then reads the error, the body or the
 * decoded image. One server, with its thread and port, serves the whole first fixture through
 * static members. The timeout and the responder belong to WebRequest as a whole, not to one
 * request, so the fixtures put them back in TearDown.
 */
#include "platform/system/WebRequest.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <thread>

namespace {
// A 2x2 RGBA PNG: red, green / blue, half-transparent white.
const std::vector<unsigned char> kPng = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52,
    0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x72, 0xb6, 0x0d,
    0x24, 0x00, 0x00, 0x00, 0x13, 0x49, 0x44, 0x41, 0x54, 0x78, 0xda, 0x63, 0xf8, 0xcf, 0xc0, 0xf0,
    0x1f, 0x0c, 0x81, 0x34, 0x08, 0x34, 0x00, 0x00, 0x49, 0x49, 0x09, 0x78, 0x9c, 0x51, 0x17, 0x92,
    0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

// A 3x2 mid-grey JPEG.
const std::vector<unsigned char> kJpeg = {
    0xff, 0xd8, 0xff, 0xe0, 0x00, 0x10, 0x4a, 0x46, 0x49, 0x46, 0x00, 0x01, 0x01, 0x00, 0x00, 0x01,
    0x00, 0x01, 0x00, 0x00, 0xff, 0xdb, 0x00, 0x43, 0x00, 0x03, 0x02, 0x02, 0x03, 0x02, 0x02, 0x03,
    0x03, 0x03, 0x03, 0x04, 0x03, 0x03, 0x04, 0x05, 0x08, 0x05, 0x05, 0x04, 0x04, 0x05, 0x0a, 0x07,
    0x07, 0x06, 0x08, 0x0c, 0x0a, 0x0c, 0x0c, 0x0b, 0x0a, 0x0b, 0x0b, 0x0d, 0x0e, 0x12, 0x10, 0x0d,
    0x0e, 0x11, 0x0e, 0x0b, 0x0b, 0x10, 0x16, 0x10, 0x11, 0x13, 0x14, 0x15, 0x15, 0x15, 0x0c, 0x0f,
    0x17, 0x18, 0x16, 0x14, 0x18, 0x12, 0x14, 0x15, 0x14, 0xff, 0xc0, 0x00, 0x0b, 0x08, 0x00, 0x02,
    0x00, 0x03, 0x01, 0x01, 0x11, 0x00, 0xff, 0xc4, 0x00, 0x14, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xff, 0xc4, 0x00, 0x14,
    0x10, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0xff, 0xda, 0x00, 0x08, 0x01, 0x01, 0x00, 0x00, 0x3f, 0x00, 0x3f, 0xff, 0xd9};

std::string AsString(const std::vector<unsigned char>& bytes) {
  return {bytes.begin(), bytes.end()};
}

// The PNG's header claiming 5000 pixels across; the decoder must refuse before allocating.
std::string HugeDimensionsPng() {
  auto bytes = kPng;
  // A PNG stores its width as four big-endian bytes at offsets 16 to 19, after the 8-byte
  // signature and the chunk's length and name. 0x13 and 0x88 in the low two give 19 * 256 + 136 =
  // 5000.
  bytes[18] = 0x13;
  bytes[19] = 0x88;
  return AsString(bytes);
}

// Drives the frame loop's poll until the request finishes; the transfers are real, so this
// is the one place that waits on the wall clock.
void Await(const std::shared_ptr<WebRequest>& request) {
  // Longer than the 10 s request timeout that TearDown restores, so a request should fail by
  // itself first; the deadline keeps a hang from blocking the run.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!request->isDone() && std::chrono::steady_clock::now() < deadline) {
    WebRequest::PollAll();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // A fatal assertion returns from Await alone; the calling test still goes on to its own checks.
  ASSERT_TRUE(request->isDone()) << request->url();
}

class WebRequestTest : public testing::Test {
protected:
  static void SetUpTestSuite() {
    server_ = new httplib::Server;
    auto& s = *server_;
    // Kept-alive connections would hold the server's stop for seconds.
    s.set_keep_alive_max_count(1);
    s.Get("/feed.xml", [](const auto&, auto& res) { res.set_content("<games/>", "text/xml"); });
    s.Get("/icon.png",
          [](const auto&, auto& res) { res.set_content(AsString(kPng), "image/png"); });
    s.Get("/icon.jpg",
          [](const auto&, auto& res) { res.set_content(AsString(kJpeg), "image/jpeg"); });
    // Text under an image content type: the failure to decode has to come from the bytes, not from
    // the header.
    s.Get("/not-an-image", [](const auto&, auto& res) { res.set_content("hello", "image/png"); });
    s.Get("/truncated.png", [](const auto&, auto& res) {
      // Keeps 40 of the 76 bytes: the signature and the header chunk (33 bytes) are whole, the
      // pixel data is missing.
      res.set_content(AsString(kPng).substr(0, 40), "image/png");
    });
    s.Get("/huge-dimensions.png",
          [](const auto&, auto& res) { res.set_content(HugeDimensionsPng(), "image/png"); });
    s.Get("/huge", [](const auto&, auto& res) {
      // One MiB over the 32 MiB limit, with a Content-Length that announces it up front.
      res.set_content(std::string((size_t{33} << 20), 'x'), "application/octet-stream");
    });
    s.Get("/huge-unsized", [](const auto&, auto& res) {
      // Chunked, so no length is announced and the limit can be noticed only by counting what
      // arrives. The provider sends 1 MiB a call and finishes at 40 MiB; a failed write, once the
      // client has hung up, ends it sooner.
      res.set_chunked_content_provider("application/octet-stream",
                                       [](size_t sent, httplib::DataSink& sink) {
                                         if (sent >= (size_t{40} << 20)) {
                                           sink.done();
                                           return true;
                                         }
                                         const std::string chunk(size_t{1} << 20, 'x');
                                         return sink.write(chunk.data(), chunk.size());
                                       });
    });
    s.Get("/to-file", [](const auto&, auto& res) { res.set_redirect("file:///etc/passwd"); });
    s.Get("/slow", [](const auto&, auto& res) {
      // Holds the answer until teardown sets released_ or 5 s pass. The predicate covers spurious
      // wake-ups and a release that came before the wait.
      std::unique_lock lock(slowMutex_);
      slowReleased_.wait_for(lock, std::chrono::seconds(5), [] { return released_; });
      res.set_content("late", "text/plain");
    });
    // Bound before the thread starts, so port_ is known to Url; the wait for is_running below then
    // keeps the first test from racing the server.
    port_ = s.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port_, 0);
    thread_ = new std::thread([] { server_->listen_after_bind(); });
    while (!s.is_running()) std::this_thread::yield();
  }

  static void TearDownTestSuite() {
    {
      // The order matters: release a parked /slow handler first, or the join would wait out its 5
      // s; then stop the server, join the thread that runs inside it, and only then delete it.
      std::lock_guard lock(slowMutex_);
      released_ = true;
    }
    slowReleased_.notify_all();
    server_->stop();
    thread_->join();
    delete thread_;
    delete server_;
  }

  void TearDown() override { WebRequest::SetTimeoutSeconds(10); }

  static std::string Url(const std::string& path) {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

  static inline httplib::Server* server_ = nullptr;
  static inline std::thread* thread_ = nullptr;
  static inline int port_ = 0;
  static inline std::mutex slowMutex_;
  static inline std::condition_variable slowReleased_;
  // Guarded by slowMutex_. Once true it stays true, so a late /slow handler does not wait at all.
  static inline bool released_ = false;
};

TEST_F(WebRequestTest, DownloadsTextAndFinishesOnlyInAPoll) {
  auto request = WebRequest::Get(Url("/feed.xml"));
  EXPECT_FALSE(request->isDone());
  EXPECT_LT(request->downloadProgress(), 1.0f);
  Await(request);
  EXPECT_EQ(request->error(), "");
  EXPECT_EQ(request->text(), "<games/>");
  EXPECT_EQ(request->data().size(), 8u);
  EXPECT_EQ(request->downloadProgress(), 1.0f);
}

TEST_F(WebRequestTest, FailuresCarryAnErrorAndNoBody) {
  struct Case {
    std::string path;
    std::string error;
  };
  // The error need only contain the given text. Bytes that came in before the size limit was hit
  // must be dropped too, and progress must stay short of 1, so that a failure cannot pass for a
  // finished download.
  for (const Case& c :
       {Case{"/missing", "404"}, Case{"/huge", "larger than 32 MiB"},
        Case{"/huge-unsized", "larger than 32 MiB"}, Case{"/to-file", "Protocol \"file\""}}) {
    SCOPED_TRACE(c.path);
    auto request = WebRequest::Get(Url(c.path));
    Await(request);
    EXPECT_NE(request->error().find(c.error), std::string::npos) << request->error();
    EXPECT_TRUE(request->data().empty());
    EXPECT_TRUE(request->text().empty());
    EXPECT_LT(request->downloadProgress(), 1.0f);
  }
}

TEST_F(WebRequestTest, GivesUpAfterTheTimeout) {
  // Far below the 5 s for which /slow may hold its answer, so the timeout comes first.
  WebRequest::SetTimeoutSeconds(0.2);
  auto request = WebRequest::Get(Url("/slow"));
  Await(request);
  EXPECT_NE(request->error().find("timed out"), std::string::npos) << request->error();
}

TEST_F(WebRequestTest, RefusedConnectionIsAnError) {
  // A bound socket that never listens refuses every connection, and no one else can take it.
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // The port is still zero here, which asks the system for a free one; getsockname reads back
  // which it chose.
  ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  socklen_t length = sizeof address;
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);

  auto request = WebRequest::Get("http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)));
  Await(request);
  // Closed after the request is over, since closing earlier would free the port for someone else.
  close(fd);
  // Leaves out the first letter to match both "Connect" and "connect".
  EXPECT_NE(request->error().find("onnect"), std::string::npos) << request->error();
}

TEST_F(WebRequestTest, OnlyWebAddressesAreFetched) {
  for (std::string url : {"ftp://127.0.0.1/x", "file:///etc/passwd", "gopher://127.0.0.1/", ""}) {
    SCOPED_TRACE(url);
    auto request = WebRequest::Get(url);
    // Even a refusal known at once waits for the poll, so callers see the same order of events for
    // good and bad addresses. One poll is enough, as nothing is transferred.
    EXPECT_FALSE(request->isDone());
    WebRequest::PollAll();
    ASSERT_TRUE(request->isDone());
    EXPECT_EQ(request->error(), "not an http or https address");
  }
}

TEST_F(WebRequestTest, DecodesPngAndJpeg) {
  auto png = WebRequest::Get(Url("/icon.png"));
  auto jpeg = WebRequest::Get(Url("/icon.jpg"));
  Await(png);
  Await(jpeg);

  const auto& image = png->Texture();
  ASSERT_TRUE(image) << png->error();
  EXPECT_EQ(image->width, 2);
  EXPECT_EQ(image->height, 2);
  // Rows from the top, four bytes a pixel. The last pixel keeps its white at 255 beside an alpha
  // of 128: colours are not multiplied by alpha.
  EXPECT_EQ(image->rgba, (std::vector<unsigned char>{255, 0, 0, 255, 0, 255, 0, 255,  //
                                                     0, 0, 255, 255, 255, 255, 255, 128}));
  EXPECT_EQ(png->error(), "");

  const auto& grey = jpeg->Texture();
  ASSERT_TRUE(grey) << jpeg->error();
  EXPECT_EQ(grey->width, 3);
  EXPECT_EQ(grey->height, 2);
  // The grey image is widened to four channels: 3 * 2 * 4 = 24 bytes, with alpha filled in as 255.
  // The grey itself may be off by 2, as JPEG is lossy.
  EXPECT_EQ(grey->rgba.size(), 3u * 2u * 4u);
  EXPECT_NEAR(grey->rgba[0], 128, 2);
  EXPECT_EQ(grey->rgba[3], 255);
}

TEST_F(WebRequestTest, ABodyThatIsNoImageFailsToDecode) {
  for (std::string path : {"/not-an-image", "/truncated.png", "/huge-dimensions.png"}) {
    SCOPED_TRACE(path);
    auto request = WebRequest::Get(Url(path));
    Await(request);
    // The download itself succeeded; the error appears once Texture is called and tries to decode.
    // The second call must fail as well, not hand out a half-made image.
    ASSERT_EQ(request->error(), "");
    EXPECT_FALSE(request->Texture());
    EXPECT_TRUE(request->error().starts_with("cannot decode image")) << request->error();
    EXPECT_FALSE(request->Texture());
  }
}

TEST_F(WebRequestTest, DroppingARequestInFlightCancelsIt) {
  auto dropped = WebRequest::Get(Url("/slow"));
  WebRequest::PollAll();
  // Gives up the test's only reference after a poll has run with the request alive. The polls in
  // the next Await must cope with its absence.
  dropped.reset();
  auto next = WebRequest::Get(Url("/feed.xml"));
  Await(next);
  EXPECT_EQ(next->text(), "<games/>");
}

class WebResponderTest : public testing::Test {
protected:
  void SetUp() override {
    // Returning nullopt stands for an address nobody answers, which the request reports as
    // "unreachable". The order and number of questions are kept in asked.
    WebRequest::SetResponder([this](const std::string& url) -> std::optional<WebRequest::Response> {
      asked.push_back(url);
      if (url == "https://feed.example/games.xml") return WebRequest::Response::Body("<games/>");
      if (url == "https://feed.example/icon.png") return WebRequest::Response::Body(kPng);
      if (url == "https://down.example/") return WebRequest::Response::Failure("server down");
      return std::nullopt;
    });
  }
  // The responder captures this fixture, so it must be removed before the fixture is destroyed.
  void TearDown() override { WebRequest::SetResponder({}); }

  std::vector<std::string> asked;
};

TEST_F(WebResponderTest, AnswersEveryRequestOnTheNextPoll) {
  auto feed = WebRequest::Get("https://feed.example/games.xml");
  auto icon = WebRequest::Get("https://feed.example/icon.png");
  auto down = WebRequest::Get("https://down.example/");
  auto unknown = WebRequest::Get("http://127.0.0.1:1/");
  EXPECT_FALSE(feed->isDone());
  WebRequest::PollAll();

  ASSERT_TRUE(feed->isDone() && icon->isDone() && down->isDone() && unknown->isDone());
  EXPECT_EQ(feed->text(), "<games/>");
  EXPECT_EQ(feed->downloadProgress(), 1.0f);
  ASSERT_TRUE(icon->Texture());
  EXPECT_EQ(icon->Texture()->width, 2);
  EXPECT_EQ(down->error(), "server down");
  EXPECT_TRUE(down->data().empty());
  EXPECT_EQ(unknown->error(), "unreachable");
}

TEST_F(WebResponderTest, StillRefusesOtherSchemes) {
  auto request = WebRequest::Get("file:///etc/passwd");
  WebRequest::PollAll();
  EXPECT_EQ(request->error(), "not an http or https address");
  // The scheme is checked before the responder is asked, so a responder cannot let other schemes
  // through.
  EXPECT_TRUE(asked.empty());
}

TEST_F(WebResponderTest, DroppingAnAnsweredRequestBeforeThePollIsSafe) {
  auto dropped = WebRequest::Get("https://feed.example/games.xml");
  auto kept = WebRequest::Get("https://feed.example/games.xml");
  dropped.reset();
  WebRequest::PollAll();
  EXPECT_EQ(kept->text(), "<games/>");
}
}  // namespace
