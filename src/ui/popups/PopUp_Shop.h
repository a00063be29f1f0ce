#pragma once
// "PopUp_Shop": a close button and the two legal pages, the privacy policy ("pp.html") and the
// terms of service ("tos.html"), opened in the system's browser under the maker's web site (the
// setting "server.web_url"). Only an https site is used: the pages are fixed paths under it,
// and the address goes through the engine's web-address layer, which starts no shell.

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Component.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace duvuzev {

class PopUp_Shop : public engine::Component {
public:
    static constexpr const char* kPopupName = "PopUp_Shop";
    static constexpr const char* kSiteSetting = "server.web_url";
    static constexpr const char* kPrivacyPolicyPage = "pp.html";
    static constexpr const char* kTermsOfServicePage = "tos.html";

    void Hide();
    void Btn_PP();
    void Btn_TOS();

    // The site joined with the page ("https://site/" + "pp.html"); nullopt when the site is not
    // an https address of a host, or carries a query or fragment the page could not follow.
    static std::optional<std::string> PageAddress(std::string_view site, std::string_view page);
    // Opens a page of the site of the current settings; false (with a fault line) when the
    // address is refused or the browser cannot be started.
    static bool OpenPage(std::string_view page);

    static engine::GameObject* BuildView(engine::Engine& e);
};

}  // namespace duvuzev
