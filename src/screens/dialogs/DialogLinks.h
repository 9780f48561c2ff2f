#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace tavrine {

// The links the small dialogs open: the store page, the feedback mail and the maintenance page.
// The support address, the product name and the maintenance server are settings of the build.
class DialogLinks {
public:
    using Opener = std::function<void(const std::string& url)>;

    static std::string supportMail();
    static std::string productName();
    static std::string maintenanceServer();

    // "market://details?id=" and the application identifier.
    static std::string StorePage();
    // "mailto:{0}?subject={1}" with the support address and "<product> Feedback"; both parts are
    // percent-encoded, so an address or name with spaces, "&" or "?" cannot break the link apart.
    static std::string FeedbackMail();
    // The maintenance server's "/VersionCheck/index.html" (one slash between the two parts).
    static std::string MaintenancePage();

    // Percent-encodes every byte except the unreserved characters (letters, digits, "-._~") and
    // those listed in `keep`.
    static std::string UrlEncode(std::string_view text, std::string_view keep = {});

    // Opens a link through the platform; tests put a recorder in its place.
    static void Open(const std::string& url);
    static void SetOpener(Opener opener) { sOpener = std::move(opener); }

private:
    static inline Opener sOpener;
};

} // namespace tavrine
