#pragma once

// The game's UI scene with the real view templates and tables, a player store on a temporary file
// at a fixed clock, and the data proxy registered.
#include "app/GameScenes.h"
#include "data/DataProxyFixture.h"
#include "data/DataTestSupport.h"
#include "data/GameClock.h"
#include "data/proxy/DataProxy.h"
#include "data/records/GameLocalData.h"
#include "screens/ScreenTypes.h"
#include "screens/home/ToastView.h"
#include "services/ProxyManager.h"
#include "ui/UiScene.h"

#include <gtest/gtest.h>

#include <memory>

namespace tavrine::test {

class HomeFixture : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        now = GameClock::Ticks(2026, 3, 10, 12);
        GameClock::SetNow(now);
        DataServices::Reset();
        RegisterGameTypes();
        RegisterScreenTypes();
        ToastView::ResetQueue();
        scene = std::make_unique<UiScene>(540, 1170);
        ProxyManager::Subscribe<DataProxy>();
        d = D::I();
        ASSERT_NE(d, nullptr);
    }
    void TearDown() override {
        ProxyManager::Unsubscribe<DataProxy>();
        scene.reset();
        ToastView::ResetQueue();
        DataServices::Reset();
        GameClock::SetNow(std::nullopt);
        for (const auto& e : TableRegistry::All())
            e.resetForTests();
        StoreFixture::TearDown();
    }

    void Frames(float seconds, float dt = 1.0f / 60) {
        for (float t = 0; t < seconds - 1e-4f; t += dt)
            RunFrame(dt);
    }

    int64_t now = 0;
    DataProxy* d = nullptr;
    std::unique_ptr<UiScene> scene;
};

} // namespace tavrine::test
