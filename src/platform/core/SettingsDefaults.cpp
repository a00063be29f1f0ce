// The compiled-in default of every setting. A settings file overrides any of them.
// Secrets keep the build's values as defaults so a plain install behaves like the shipped game.
// A number ends with the range {min, max} it may take (both included); a settings file or a
// set() outside it is refused, naming the key and the line.
#include "platform/core/Settings.h"

namespace engine {

const std::vector<SettingDecl>& Settings::declarations() {
    static const std::vector<SettingDecl> table = {
        // Platform identity and screen (desktop stands in for the phone).
        {"platform.kind", std::string("Android"), false, "platform kind: Android, IPhonePlayer or Desktop"},
        {"platform.name", std::string("android"), false, "platform name sent to the servers"},
        {"platform.locale", std::string("ko-KR"), false, "device locale"},
        {"locale.language", std::string("Korean"), false, "device language name (with platform.locale)"},
        {"locale.currency_code", std::string("KRW"), false, "device currency code"},
        {"locale.currency_symbol", std::string("\u20a9"), false, "device currency symbol"},
        {"screen.width", int64_t{1920}, false, "screen width in pixels", {1, 16384}},
        {"screen.height", int64_t{1080}, false, "screen height in pixels", {1, 16384}},

        // The desktop window (the screen above is the headless one; a window sets it to its size).
        {"window.width", int64_t{1280}, false, "window width in pixels at start", {160, 8192}},
        {"window.height", int64_t{720}, false, "window height in pixels at start", {120, 8192}},
        {"window.fullscreen", false, false, "start in full screen"},
        {"window.vsync", true, false, "wait for the display's refresh at each swap"},
        {"window.video_driver", std::string(""), false, "SDL video driver of the window; empty = x11 or wayland where a display is named"},
        {"audio.enabled", true, false, "play sound on the audio device when a window is open"},
        // Font files of the two interface fonts; a collection (.ttc) holds several faces.
        {"fonts.font_en", std::string("/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"), false, "font file of \"font_en\""},
        {"fonts.font_en_face", int64_t{1}, false, "face of \"font_en\" in its file", {0, 255}},
        {"fonts.font_kr", std::string("/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"), false, "font file of \"font_kr\""},
        {"fonts.font_kr_face", int64_t{1}, false, "face of \"font_kr\" in its file", {0, 255}},

        // Storage.
        {"paths.data_dir", std::string(""), false, "user data folder; empty = $XDG_DATA_HOME/duvuzev"},
        {"paths.resource_dir", std::string(""), false, "resource folder; empty = the build's"},

        // Servers.
        {"server.game_url", std::string("https://127.0.0.1:8443"), false, "game server base address"},
        {"server.log_url", std::string("https://127.0.0.1:8443"), false, "log server base address"},
        {"server.address_echo_url", std::string("http://127.0.0.1:8080/ip"), false, "address-echo page"},
        {"server.promotion_image_max_bytes", int64_t{4 << 20}, false, "largest cross-promotion image downloaded, bytes",
         {1024, 256 << 20}},
        {"server.promotion_image_timeout_s", 15.0, false, "time limit of the cross-promotion image download, seconds",
         {0.1, 600}},
        {"video.max_bytes", int64_t{32 << 20}, false, "largest video downloaded by the video player, bytes",
         {1024, 1024 << 20}},
        {"video.download_timeout_s", 30.0, false, "time limit of a video download, seconds", {0.1, 600}},
        {"server.web_url", std::string("https://127.0.0.1:8443/"), false, "maker's web site of the legal pages (https only)"},

        // Network behaviour.
        {"net.ca_file", std::string(""), false, "extra CA certificate file trusted for TLS"},
        {"net.connect_timeout_s", 10.0, false, "connect time-out of one HTTP request, seconds", {0.1, 600}},
        {"net.total_timeout_s", 30.0, false, "total time-out of one HTTP request, seconds", {0.1, 3600}},
        {"crash.report_file", std::string(""), false, "crash-report file; empty = crash_reports.jsonl in the data folder"},

        // Keys of the build.
        {"keys.protocol_key", std::string("a650922ace26aacb8b8bc6ac845ffc78"), true, "game-server protocol key (32 hex digits)"},
        {"keys.protocol_magic", std::string("3c9e51d07a2f46b89d13e6a5c48b027f"), true, "game-server ticket magic words (32 hex digits)"},
        {"keys.data_password", std::string("CMLIHn2XuE2wyAFTlJvaR8QV8T2FmBXjE6uSGzmCQBE="), true, "master-data password (44 characters)"},
        {"keys.data_salt", std::string("203391a3ed5df674b6467f1122c16c0b"), true, "master-data salt (32 hex digits)"},
        {"keys.data_iv", std::string("e5daa1a91c562bf50b3aff3d98d5e373"), true, "master-data IV (32 hex digits)"},
        {"sdk.ad_sdk_key", std::string(""), true, "ad-mediation SDK key (86 characters)"},
        {"sdk.rewarded_ad_unit_id", std::string("5d1e0c3a7b9f4862"), false, "rewarded ad unit (16 hex digits)"},
        {"sdk.interstitial_ad_unit_id", std::string("a94c2e7f0b3d5186"), false, "interstitial ad unit (16 hex digits)"},
    };
    return table;
}

}  // namespace engine
