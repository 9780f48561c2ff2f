#pragma once

#include "services/IProxy.h"
#include "services/Singleton.h"

#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace tavrine {

// The registry of data proxies: at most one per type, ticked every frame in registration order.
class ProxyManager : public Singleton<ProxyManager> {
    TAVRINE_TYPE(ProxyManager)

public:
    // Makes a T, runs its OnInit, then registers it (so inside OnInit it is not reachable yet).
    // Refused with an error when a T is registered already; the registered one stays.
    template <class T> static T* Subscribe();
    // Unregisters the T first, then runs its OnDestroy. Nothing when none is registered.
    template <class T> static void Unsubscribe();
    template <class T> static T* GetProxy();

    ~ProxyManager() override { ++sGeneration; }

    int proxyCount() const { return static_cast<int>(mProxys.size()); }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    struct Entry {
        std::type_index type;
        std::unique_ptr<IProxy> proxy;
    };

    IProxy* Find(std::type_index type) const;
    IProxy* Add(std::type_index type, std::unique_ptr<IProxy> proxy, const char* name);
    void Remove(std::type_index type);

    std::vector<Entry> mProxys;
    // Counts every change to any registry, so a remembered lookup knows when it is stale.
    static inline uint64_t sGeneration = 1;
    // Proxies unregistered while the registry is being walked die after the walk.
    std::vector<std::unique_ptr<IProxy>> mRetired;
    int mWalking = 0;
};

template <class T> T* ProxyManager::Subscribe() {
    ProxyManager* pm = Instance();
    if (pm->Find(typeid(T))) {
        Log::Error(std::string("Proxy ") + typeid(T).name() + " is already registered");
        return static_cast<T*>(pm->Find(typeid(T)));
    }
    auto proxy = std::make_unique<T>();
    static_cast<IProxy*>(proxy.get())->OnInit();
    return static_cast<T*>(pm->Add(typeid(T), std::move(proxy), typeid(T).name()));
}

template <class T> void ProxyManager::Unsubscribe() {
    Instance()->Remove(typeid(T));
}

template <class T> T* ProxyManager::GetProxy() {
    ProxyManager* pm = Existing();
    if (!pm) return nullptr;
    // Looked up again only when the registry changed: viruses ask for their buffs every frame.
    static ProxyManager* sFoundIn = nullptr;
    static uint64_t sFoundAt = 0;
    static T* sFound = nullptr;
    if (pm != sFoundIn || sFoundAt != sGeneration) {
        sFound = static_cast<T*>(pm->Find(typeid(T)));
        sFoundIn = pm;
        sFoundAt = sGeneration;
    }
    return sFound;
}

// Base of every proxy of type T: `Ins()` reaches the registered one (none when not registered).
template <class T> class ProxyBase : public IProxy {
public:
    static T* Ins() { return ProxyManager::GetProxy<T>(); }
};

} // namespace tavrine
