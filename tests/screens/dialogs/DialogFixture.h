#pragma once

// The main screen's world (real templates and tables, a fresh store, the data proxy) with the
// links the dialogs open recorded instead of opened.
#include "screens/home/HomeFixture.h"

#include "screens/dialogs/DialogLinks.h"
#include "screens/home/ToastView.h"
#include "ui/UIManager.h"

#include <string>
#include <vector>

namespace tavrine::test {

class DialogFixture : public HomeFixture {
protected:
    void SetUp() override {
        HomeFixture::SetUp();
        DialogLinks::SetOpener([this](const std::string& url) { links.push_back(url); });
    }
    void TearDown() override {
        DialogLinks::SetOpener(nullptr);
        HomeFixture::TearDown();
    }
    template <class T> T* OpenTop() { return UIManager::Open<T>(UILayer::Top); }
    static bool IsOpen(const ViewBase* v) { return v && v->gameObject()->activeInHierarchy(); }
    // The message on show and those queued behind it.
    static std::vector<std::string> Toasts() {
        std::vector<std::string> all;
        if (!ToastView::currentText().empty()) all.push_back(ToastView::currentText());
        for (const std::string& t : ToastView::pending())
            all.push_back(t);
        return all;
    }
    void SetWallet(float coin, float diamond, int energy) {
        d->localData().coin = coin;
        d->localData().diamond = diamond;
        d->localData().energy = energy;
        d->SaveLocalData();
    }

    std::vector<std::string> links;
};

} // namespace tavrine::test
