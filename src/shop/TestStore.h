#pragma once

#include "data/proxy/DataServices.h"

namespace tavrine {

// How the built-in test store behaves: "test_store.json" in the data folder when there is one,
// read at every purchase so a tester can switch modes while the game runs.
struct TestStoreSettings {
    bool fail = false;           // every confirmed purchase fails, as a declined payment does
    float processingTime = 0.8f; // real seconds the store takes to answer a confirmed purchase

    static TestStoreSettings Load();
};

// A store inside the game, for development and tests: every purchase shows a confirmation sheet
// labelled as a test purchase (TestPurchaseView), where the player buys or cancels. Nothing is
// charged. One purchase at a time, as real stores allow.
class TestStore : public IPurchaseChannel {
public:
    void Purchase(const TableShop& row, Done onDone) override;
};

} // namespace tavrine
