/*
 * Answers purchase requests with a confirmation sheet instead of a real payment. Purchase refuses
 * at once while a sheet is showing; otherwise it loads fresh settings and hands them to a new
 * sheet together with the callback. From then on the sheet owns the answer, so this code calls the
 * callback only when no sheet could take the request.
 */
#include "shop/TestStore.h"

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/resources/Resources.h"
#include "shop/TestPurchaseView.h"
#include "tables/TableShop.h"

#include <nlohmann/json.hpp>


namespace tavrine {

namespace {
// Applies the members `text` sets; a member of the wrong kind is reported and keeps its value.
void Apply(const std::string& text, const std::string& source, TestStoreSettings& s) {
    // The false argument turns parse exceptions off: broken text gives a discarded value, which is
    // no object and so ends in the error below.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) {
        Log::Error(source + " is not a JSON object; the test store ignores it");
        return;
    }
    if (j.contains("fail")) {
        if (j["fail"].is_boolean())
            s.fail = j["fail"].get<bool>();
        else
            Log::Error(source + ": fail must be true or false");
    }
    if (j.contains("processingTime")) {
        // Whole numbers pass as well as fractions; 0 is allowed, while -1 is logged and leaves the
        // earlier value in place.
        if (j["processingTime"].is_number() && j["processingTime"].get<float>() >= 0)
            s.processingTime = j["processingTime"].get<float>();
        else
            Log::Error(source + ": processingTime must be a number of seconds, 0 or more");
    }
}
} // namespace

TestStoreSettings TestStoreSettings::Load() {
    TestStoreSettings s;
    const std::filesystem::path local = Platform::dataPath() / "test_store.json";
    if (auto text = Resources::ReadFile(local)) Apply(*text, local.string(), s);
    return s;
}

void TestStore::Purchase(const TableShop& row, Done onDone) {
    if (TestPurchaseView::Showing()) {
        if (onDone) onDone({PurchaseResult::Outcome::Failed, row.id(), 0, "another purchase is in progress"});
        return;
    }
    Log::Info("Test store: purchase of shop goods " + std::to_string(row.id()) + " (" + row.productID() +
              ") awaits confirmation");
    // The callback is passed without a move because it is needed again here when Open returns
    // null.
    if (!TestPurchaseView::Open(row, TestStoreSettings::Load(), onDone) && onDone)
        onDone({PurchaseResult::Outcome::Failed, row.id(), 0, "the test store's sheet is missing"});
}

} // namespace tavrine
