#include "services/ProxyManager.h"

#include "engine/core/ClassRegistration.h"

#include <algorithm>

namespace tavrine {

const TypeInfo& ProxyManager::StaticType() {
    static TypeInfo& t =
        RegisterClass<ProxyManager, Component>("Tavrine.ProxyManager", &Component::StaticType());
    return t;
}

IProxy* ProxyManager::Find(std::type_index type) const {
    // A type's name is one string in one program: matched by address first, so the lookups of a
    // frame compare no names; the full comparison only when that finds nothing.
    for (const auto& e : mProxys)
        if (e.type.name() == type.name()) return e.proxy.get();
    for (const auto& e : mProxys)
        if (e.type == type) return e.proxy.get();
    return nullptr;
}

IProxy* ProxyManager::Add(std::type_index type, std::unique_ptr<IProxy> proxy, const char* name) {
    // OnInit may itself have registered a proxy of this type.
    if (IProxy* existing = Find(type)) {
        Log::Error(std::string("Proxy ") + name + " is already registered");
        proxy->OnDestroy();
        return existing;
    }
    mProxys.push_back({type, std::move(proxy)});
    ++sGeneration;
    return mProxys.back().proxy.get();
}

void ProxyManager::Remove(std::type_index type) {
    auto it = std::find_if(mProxys.begin(), mProxys.end(), [&](const Entry& e) { return e.type == type; });
    if (it == mProxys.end()) return;
    std::unique_ptr<IProxy> proxy = std::move(it->proxy);
    mProxys.erase(it);
    ++sGeneration;
    proxy->OnDestroy();
    if (mWalking > 0) mRetired.push_back(std::move(proxy));
}

void ProxyManager::Update() {
    ++mWalking;
    for (size_t i = 0; i < mProxys.size(); ++i)
        mProxys[i].proxy->OnUpdate();
    --mWalking;
    if (mWalking == 0) mRetired.clear();
}

void ProxyManager::OnDestroy() {
    std::vector<Entry> proxys;
    proxys.swap(mProxys);
    ++sGeneration;
    for (auto& e : proxys)
        e.proxy->OnDestroy();
}

} // namespace tavrine
