#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace tavrine {

// A list of listeners raised together (a button's onClick, a slider's onValueChanged). Listeners
// added or removed while it is being raised take effect from the next raise.
template <class... Args> class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    int AddListener(Listener listener) {
        mListeners.push_back({++mNextId, std::move(listener)});
        return mNextId;
    }
    void RemoveListener(int id) {
        std::erase_if(mListeners, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { mListeners.clear(); }
    int listenerCount() const { return static_cast<int>(mListeners.size()); }

    void Invoke(Args... args) const {
        auto copy = mListeners;
        for (const Entry& e : copy)
            if (e.call) e.call(args...);
    }

private:
    struct Entry {
        int id;
        Listener call;
    };
    std::vector<Entry> mListeners;
    int mNextId = 0;
};

} // namespace tavrine
