#pragma once

namespace tavrine {

class ProxyManager;

// A data proxy: owns a slice of the game's rules and state, with a life cycle run by ProxyManager.
class IProxy {
public:
    virtual ~IProxy() = default;

protected:
    friend class ProxyManager;
    virtual void OnInit() {}
    virtual void OnUpdate() {}
    virtual void OnDestroy() {}
};

} // namespace tavrine
