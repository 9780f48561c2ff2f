/*
 * Builds the store, feedback and maintenance links from build settings and the application
 * identifier, and opens links. Each setting below can be replaced by defining its macro when
 * compiling. Open hands a link to the opener set with SetOpener, if there is one, and otherwise to
 * the platform.
 */
#include "screens/dialogs/DialogLinks.h"

#include "engine/platform/Platform.h"
#include "tables/StringFormat.h"

#include <cctype>

#ifndef TAVRINE_SUPPORT_MAIL
#define TAVRINE_SUPPORT_MAIL "support@tavrine.game"
#endif
#ifndef TAVRINE_PRODUCT_NAME
#define TAVRINE_PRODUCT_NAME "Tavrine"
#endif
#ifndef TAVRINE_MAINTENANCE_SERVER
#define TAVRINE_MAINTENANCE_SERVER "https://www.tavrine.game"
#endif

namespace tavrine {

std::string DialogLinks::supportMail() {
    return TAVRINE_SUPPORT_MAIL;
}

std::string DialogLinks::productName() {
    return TAVRINE_PRODUCT_NAME;
}

std::string DialogLinks::maintenanceServer() {
    return TAVRINE_MAINTENANCE_SERVER;
}

std::string DialogLinks::StorePage() {
    return "market://details?id=" + Platform::identifier();
}

std::string DialogLinks::FeedbackMail() {
    // The address keeps its "@"; everything else that is not plainly safe is encoded.
    return StringFormat("mailto:{0}?subject={1}", UrlEncode(supportMail(), "@"),
                        UrlEncode(productName() + " Feedback"));
}

std::string DialogLinks::MaintenancePage() {
    // Trailing slashes are stripped so that the path brings the only slash at the join; the empty
    // check is needed because back() must not be called on an empty string.
    std::string server = maintenanceServer();
    while (!server.empty() && server.back() == '/')
        server.pop_back();
    return server + "/VersionCheck/index.html";
}

std::string DialogLinks::UrlEncode(std::string_view text, std::string_view keep) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        // A plain char may be negative, which isalnum does not accept and which would spoil the
        // table index below.
        const auto c = static_cast<unsigned char>(ch);
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~' ||
            keep.find(ch) != std::string_view::npos) {
            out += ch;
        } else {
            // The two hex digits are the high and low half of the byte: a space is 0x20 and
            // becomes "%20".
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

void DialogLinks::Open(const std::string& url) {
    if (sOpener) {
        sOpener(url);
        return;
    }
    Platform::OpenURL(url);
}

} // namespace tavrine
