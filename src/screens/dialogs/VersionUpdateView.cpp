/*
 * Compares the app's version with the saved minimum and latest versions and sets up the update
 * dialog from the result. UpdateDue answers whether either one is newer, and OnOpen repeats the
 * comparisons to choose the text and decide whether cancel may close the dialog. Both rely on
 * CompareVersion, which splits the versions into numbers.
 */
#include "screens/dialogs/VersionUpdateView.h"

#include "data/proxy/DataProxy.h"
#include "data/records/GameLocalData.h"
#include "engine/core/ClassRegistration.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/Text.h"
#include "screens/dialogs/DialogLinks.h"
#include "tables/LT.h"
#include "ui/ButtonPro.h"

#include <charconv>
#include <string>
#include <vector>

namespace tavrine {

const TypeInfo& VersionUpdateView::StaticType() {
    static TypeInfo& t =
        RegisterClass<VersionUpdateView, Component>("Tavrine.VersionUpdateView", &ViewBase::StaticType())
            .Reference("content", &VersionUpdateView::content)
            .Reference("cancelBtn", &VersionUpdateView::cancelBtn)
            .Field("enableCancel", &VersionUpdateView::enableCancel)
            .Method("OnClickConfirm", &VersionUpdateView::OnClickConfirm)
            .Method("OnClickCancel", &VersionUpdateView::OnClickCancel);
    return t;
}

namespace {

std::vector<long long> VersionParts(std::string_view v) {
    std::vector<long long> parts;
    size_t start = 0;
    // The <= lets a trailing dot produce one last piece with no digits, so "1." is read as 1 and
    // 0. After the final piece start is size + 1, which ends the loop.
    while (start <= v.size()) {
        size_t dot = v.find('.', start);
        if (dot == std::string_view::npos) dot = v.size();
        const std::string_view piece = v.substr(start, dot - start);
        long long n = 0;
        const auto r = std::from_chars(piece.data(), piece.data() + piece.size(), n);
        // The whole piece must be a number: "2b" stops before its end, "x" has no digits, and a
        // value too large for long long sets an error. Negative numbers are refused as well.
        if (r.ec != std::errc() || r.ptr != piece.data() + piece.size() || n < 0) {
            Log::Warning("Version \"" + std::string(v) + "\" has a part that is no number; read as 0");
            n = 0;
        }
        parts.push_back(n);
        start = dot + 1;
    }
    return parts;
}

} // namespace

int VersionUpdateView::CompareVersion(std::string_view a, std::string_view b) {
    const std::vector<long long> pa = VersionParts(a), pb = VersionParts(b);
    // Runs to the longer list, so "1.2" equals "1.2.0". Parts compare as numbers, which makes
    // "1.10" newer than "1.9".
    for (size_t i = 0; i < pa.size() || i < pb.size(); ++i) {
        const long long x = i < pa.size() ? pa[i] : 0;
        const long long y = i < pb.size() ? pb[i] : 0;
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

bool VersionUpdateView::UpdateDue() {
    DataProxy* d = D::I();
    if (!d) return false;
    const GameLocalData& data = d->localData();
    const std::string v = Platform::version();
    return CompareVersion(v, data.minVersion) < 0 || CompareVersion(v, data.latestVersion) < 0;
}

void VersionUpdateView::OnOpen() {
    ViewBase::OnOpen();
    const std::string v = Platform::version();
    if (DataProxy* d = D::I()) {
        const GameLocalData& data = d->localData();
        // The minimum is tested first: a version below both limits must get the forced text and
        // lose its cancel. If neither limit is newer, the text and enableCancel stay as they were.
        if (CompareVersion(v, data.minVersion) < 0) {
            if (content) content->SetText(LT::Get("UPDATE_CONTENT_FORCE", v, data.minVersion));
            enableCancel = false;
        } else if (CompareVersion(v, data.latestVersion) < 0) {
            if (content) content->SetText(LT::Get("UPDATE_CONTENT", v, data.latestVersion));
            enableCancel = true;
        }
    }
    if (cancelBtn) cancelBtn->SetBtnGrey(true);
}

void VersionUpdateView::OnClickConfirm() {
    // The dialog stays open after the store page is requested, so a forced update still covers the
    // game when the player returns.
    DialogLinks::Open(DialogLinks::StorePage());
}

void VersionUpdateView::OnClickCancel() {
    if (enableCancel) Close();
}

} // namespace tavrine
