/*
 * Gives each test a freshly reset world and shares state with it through protected members. A
 * derived SetUp has to call this one before creating objects, because it clears the world. Tests
 * read and clear errors as they go, and may fill views after SetUp, since a template is looked up
 * only when a view is loaded.
 */
#pragma once

// A bare UI scene for the framework's tests: three layer roots, a UI manager whose views come from
// templates the test registers by name, and the errors logged while a test runs.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/Prefab.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UISystem.h"
#include "support/FrameDriver.h"
#include "tools/ToolsTypes.h"
#include "ui/UIFrameworkTypes.h"
#include "ui/UIManager.h"

#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace tavrine::test {

class UiFrameworkTest : public ::testing::Test {
protected:
    GameObject* common = nullptr;
    GameObject* top = nullptr;
    std::vector<std::string> errors;
    std::map<std::string, std::string> views; // view class name -> template JSON

    void SetUp() override {
        UISystem::RegisterTypes();
        RegisterUIFrameworkTypes();
        RegisterToolsTypes();
        ResetWorld();
        TweenManager::Reset();
        Prefab::ClearCache();
        Log::SetSink([this](LogLevel l, std::string_view m) {
            if (l == LogLevel::Error) errors.emplace_back(m);
        });
        GameObject* root = GameObject::Create("UIRoot");
        GameObject* bottom = GameObject::Create("Bottom", root);
        common = GameObject::Create("Common", root);
        top = GameObject::Create("Top", root);
        UIManager* ui = UIManager::Instance();
        ui->bottomLayer = bottom;
        ui->commonLayer = common;
        ui->topLayer = top;
        ui->loadViewFunc = [this](const std::string& name) -> std::shared_ptr<Prefab> {
            auto it = views.find(name);
            // An unregistered view name gives a null template.
            return it == views.end() ? nullptr : Prefab::FromText(it->second, name);
        };
    }
    void TearDown() override {
        // The sink holds a pointer to this fixture, so it must be gone before the fixture is.
        Log::SetSink({});
        if (HasFailure())
            for (const auto& e : errors)
                std::cerr << "logged: " << e << "\n";
        TweenManager::Reset();
        ResetWorld();
    }

    // Compares whole messages, not parts of them.
    bool Logged(const std::string& text) const {
        for (const auto& e : errors)
            if (e == text) return true;
        return false;
    }
};

} // namespace tavrine::test
