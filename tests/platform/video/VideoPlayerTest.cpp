#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <thread>

#include "online/LocalGameServer.h"
#include "platform/http/HttpClient.h"
#include "platform/ui/UiBuild.h"
#include "platform/ui/VideoPlayer.h"
#include "platform/video/FfmpegVideoBackend.h"
#include "platform/video/VideoDecoder.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

constexpr int kClipWidth = 320;
constexpr int kClipHeight = 180;

std::string clipBytes() {
    std::ifstream in(std::string(DUVUZEV_GENERATED_RESOURCE_DIR) + "/Video/Crosspromotion.mp4", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The player with the decoding backend, fetching from the local game server.
class VideoPlayerTest : public engine::testing::EngineTest {
protected:
    VideoPlayerTest() {
        Settings s;
        s.set("net.ca_file", server.cert.certFile);
        s.set("net.connect_timeout_s", 2.0);
        s.set("video.download_timeout_s", 5.0);
        restart(defaultOptions(), std::move(s));
        installHttp(engine());
        installFfmpegVideo(engine());
        player = &createUiObject(engine(), "Player", nullptr)->addComponent<VideoPlayer>();
        player->prepareCompleted.add([this](VideoPlayer&) { ++prepared; });
        player->errorReceived.add([this](VideoPlayer&, const std::string& why) { errors.push_back(why); });
    }
    ~VideoPlayerTest() override {
        shutdown();  // the engine's HTTP client and the clip's worker go before the server
        server.server->stop();
    }

    // Frames until `cond`, giving the download and the decoding worker real time (bounded).
    bool waitFor(const std::function<bool()>& cond) {
        for (int i = 0; i < 2000; ++i) {
            if (cond()) return true;
            step();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return cond();
    }

    duvuzev::testing::LocalGameServer server;
    VideoPlayer* player = nullptr;
    int prepared = 0;
    std::vector<std::string> errors;
};

// The clip the build makes decodes to its 48 pictures of 320 x 180 at 24 a second.
TEST(VideoDecoderTest, TheBuildsClipDecodesToPicturesOfItsSize) {
    std::string error;
    auto decoder = VideoDecoder::open(clipBytes(), error);
    ASSERT_NE(decoder, nullptr) << error;
    EXPECT_EQ(decoder->width(), kClipWidth);
    EXPECT_EQ(decoder->height(), kClipHeight);
    EXPECT_NEAR(decoder->frameDuration(), 1.0 / 24.0, 1e-6);
    VideoFrame f;
    double at = -1, last = -1;
    int count = 0;
    while (decoder->next(f, at, error)) {
        ++count;
        EXPECT_EQ(f.width, kClipWidth);
        EXPECT_EQ(f.rgba.size(), size_t{kClipWidth} * kClipHeight * 4);
        EXPECT_GT(at, last);
        last = at;
    }
    EXPECT_TRUE(error.empty()) << error;
    EXPECT_EQ(count, 48);
    ASSERT_TRUE(decoder->rewind(error)) << error;
    ASSERT_TRUE(decoder->next(f, at, error));
    EXPECT_NEAR(at, 0.0, 1e-6);
}

// Served by the local game server, the clip is prepared, its pictures change as it plays at
// its own rate, and it goes on past its end (it loops).
TEST_F(VideoPlayerTest, TheServedClipPlaysAndLoops) {
    player->url = server.server->promotionVideoUrl();
    player->play();
    ASSERT_TRUE(waitFor([&] { return prepared > 0 || !errors.empty(); }));
    ASSERT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(prepared, 1);
    ASSERT_GT(player->frameSerial(), 0u);
    EXPECT_EQ(player->frame().width, kClipWidth);
    EXPECT_EQ(player->frame().height, kClipHeight);
    EXPECT_TRUE(player->isPlaying());

    // Three seconds of play (one and a half passes): new pictures keep coming.
    std::set<uint64_t> serials;
    uint64_t lastSerial = player->frameSerial();
    int changes = 0;
    for (int i = 0; i < 180; ++i) {
        step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        if (player->frameSerial() != lastSerial) ++changes;
        lastSerial = player->frameSerial();
        if (i >= 150) serials.insert(player->frameSerial());
    }
    EXPECT_GT(changes, 40);        // about 72 pictures in three seconds at 24 a second
    EXPECT_GT(serials.size(), 1u);  // still moving after the end of the first pass
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(faultCount(), 0u);
}

// Any body that is no playable video, and any address that cannot be fetched, ends in the
// error event and no picture; nothing else breaks.
TEST_F(VideoPlayerTest, ABodyThatIsNoVideoOrAFailedFetchIsAnError) {
    const std::string clip = clipBytes();
    struct Case {
        const char* name;
        std::string body;  // served at the video address; empty: nothing served there
        std::string url;   // empty: the served address
    };
    const Case cases[] = {
        {"truncated", clip.substr(0, clip.size() / 2), ""},
        {"text", "<html>not a video</html>", ""},
        {"picture", duvuzev::DefaultPromotionImage(), ""},
        {"missing", "", ""},
        {"not web", clip, "file:///etc/passwd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.server->setPromotionVideo(c.body);
        errors.clear();
        prepared = 0;
        player->gameObject().setActive(false);
        player->gameObject().setActive(true);
        player->url = c.url.empty() ? server.server->promotionVideoUrl() : c.url;
        player->play();
        ASSERT_TRUE(waitFor([&] { return prepared > 0 || !errors.empty(); }));
        EXPECT_EQ(prepared, 0);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_FALSE(player->isPlaying());
        EXPECT_FALSE(player->isPrepared());
        EXPECT_EQ(player->frameSerial(), 0u);
    }
    EXPECT_EQ(faultCount(), std::size(cases));  // one fault line each
}

}  // namespace
