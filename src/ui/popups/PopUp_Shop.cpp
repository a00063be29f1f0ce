/*
 * Opens the two legal pages in the system's browser. A button handler passes a fixed page name to
 * OpenPage, which reads the site from the settings at each press, lets PageAddress check and join
 * the two, and opens the result. The handlers do not use the returned bool, so a refused address
 * shows up only as a fault line in the log.
 */
#include "ui/popups/PopUp_Shop.h"

#include <cctype>
#include <fmt/format.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/device/UrlOpener.h"
#include "platform/ui/Button.h"
#include "ui/popups/PopupScreenUtils.h"
#include "ui/popups/PopupViewBuild.h"

namespace duvuzev {

namespace {
bool startsWithHttps(std::string_view s) {
    constexpr std::string_view scheme = "https://";
    if (s.size() < scheme.size()) return false;
    // The cast is needed because std::tolower is undefined for negative values, which a plain char
    // can hold for non-ASCII bytes.
    for (size_t i = 0; i < scheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != scheme[i]) return false;
    return true;
}
}  // namespace

std::optional<std::string> PopUp_Shop::PageAddress(std::string_view site, std::string_view page) {
    // An empty site is refused here as shorter than the scheme, so url.back() below always has a
    // character to read.
    if (!startsWithHttps(site) || !engine::isWebAddress(site)) return std::nullopt;
    if (site.find_first_of("?#") != std::string_view::npos) return std::nullopt;
    std::string url(site);
    if (url.back() != '/') url += '/';
    url += page;
    // The joined text is tested again, since the first test saw only the site and not the page.
    if (!engine::isWebAddress(url)) return std::nullopt;
    return url;
}

bool PopUp_Shop::OpenPage(std::string_view page) {
    std::string site = engine::settings().getString(kSiteSetting);
    auto url = PageAddress(site, page);
    if (!url) {
        engine::log().fault("PopUp_Shop / OpenPage",
                            fmt::format("\"{}\" is not an https web site; \"{}\" is not opened", kSiteSetting, page));
        return false;
    }
    return engine::openUrl(*url) == engine::OpenUrlStatus::Opened;
}

void PopUp_Shop::Hide() { popupscreen::ClickAndHide(kPopupName); }
void PopUp_Shop::Btn_PP() { OpenPage(kPrivacyPolicyPage); }
void PopUp_Shop::Btn_TOS() { OpenPage(kTermsOfServicePage); }

engine::GameObject* PopUp_Shop::BuildView(engine::Engine& e) {
    using namespace popupview;
    PopupRoot r = buildRoot(e, kPopupName, {560.f, 400.f});
    auto& popup = r.root->addComponent<PopUp_Shop>();
    term(e, "Text_Title", r.panel, {0.f, 160.f}, {500.f, 50.f}, "Text_PopUp_Shop_Title");
    term(e, "Text_Description", r.panel, {0.f, 70.f}, {500.f, 80.f}, "Text_PopUp_Shop_Description");
    button(e, "Btn_PP", r.panel, {-130.f, -60.f}, {230.f, 56.f}, "Text_PopUp_Shop_PP", kPlainColor)
        .onClick.bind(popup, "Btn_PP", &PopUp_Shop::Btn_PP);
    button(e, "Btn_TOS", r.panel, {130.f, -60.f}, {230.f, 56.f}, "Text_PopUp_Shop_TOS", kPlainColor)
        .onClick.bind(popup, "Btn_TOS", &PopUp_Shop::Btn_TOS);
    button(e, "Btn_Close", r.panel, {0.f, -150.f}, {200.f, 60.f}, "Text_PopUp_Common_Close", kNoColor)
        .onClick.bind(popup, "Hide", &PopUp_Shop::Hide);
    return r.root;
}

}  // namespace duvuzev
