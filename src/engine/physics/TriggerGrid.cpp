#include "engine/physics/TriggerGrid.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ITriggerListener.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

namespace tavrine {

namespace {

// Handles stand for one enable of one collider; they only count up, so a pair key never matches a
// collider that was disabled since, even when its slot was reused.
uint64_t PairKey(uint32_t a, uint32_t b) {
    return a < b ? (uint64_t{a} << 32) | b : (uint64_t{b} << 32) | a;
}

// Runs the step after every component's Update and the frame tasks, i.e. after the movers moved.
class TriggerStepper : public Component {
protected:
    void LateUpdate() override { TriggerGrid::Step(); }
};

} // namespace

TriggerGrid& TriggerGrid::Get() {
    // Never destroyed: colliders torn down at program exit still leave it.
    static TriggerGrid* sGrid = new TriggerGrid();
    return *sGrid;
}

void TriggerGrid::Step() {
    Get().DoStep();
}

const TriggerGrid::Stats& TriggerGrid::stats() {
    return Get().mStats;
}

int TriggerGrid::colliderCount() {
    const auto& slots = Get().mSlots;
    return static_cast<int>(
        std::count_if(slots.begin(), slots.end(), [](const Slot& s) { return s.collider; }));
}

void TriggerGrid::SetCellSize(float size) {
    if (!(size > 1) || !std::isfinite(size)) {
        Log::Warning("TriggerGrid: cell size must be above 1, keeping " + std::to_string(Get().mCellSize));
        return;
    }
    Get().mCellSize = size;
}

bool TriggerGrid::AreTouching(const Collider2D* a, const Collider2D* b) {
    if (!a || !b || !a->mHandle || !b->mHandle) return false;
    const auto& pairs = Get().mPrevPairs;
    Pair probe;
    probe.key = PairKey(a->mHandle, b->mHandle);
    return std::binary_search(pairs.begin(), pairs.end(), probe);
}

void TriggerGrid::Add(Collider2D* collider) {
    TriggerGrid& g = Get();
    if (collider->mHandle) return;
    uint32_t index;
    if (!g.mFreeSlots.empty()) {
        index = g.mFreeSlots.back();
        g.mFreeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(g.mSlots.size());
        g.mSlots.emplace_back();
        g.mListenerCaches.emplace_back();
    }
    if (++g.mNextHandle == 0) ++g.mNextHandle; // 0 means "not in the grid"
    Slot& slot = g.mSlots[index];
    slot.collider = collider;
    slot.handle = g.mNextHandle;
    slot.tag = g.TagIndex(collider->gameObject()->tag(), true);
    collider->mHandle = slot.handle;
    collider->mSlot = index;
    g.EnsureStepper();
}

void TriggerGrid::Remove(Collider2D* collider) {
    TriggerGrid& g = Get();
    if (!collider->mHandle) return;
    collider->mHandle = 0;
    uint32_t index = collider->mSlot;
    if (index >= g.mSlots.size() || g.mSlots[index].collider != collider) return;
    g.mSlots[index] = Slot{};
    g.mFreeSlots.push_back(index);
}

void TriggerGrid::EnsureStepper() {
    if (mStepper) return;
    GameObject* go = GameObject::Create("TriggerGrid");
    GameObject::DontDestroyOnLoad(go);
    mStepper = go->AddComponent<TriggerStepper>();
}

Collider2D* TriggerGrid::Live(uint32_t index, uint32_t handle) const {
    if (index >= mSlots.size()) return nullptr;
    const Slot& slot = mSlots[index];
    if (!slot.collider || slot.handle != handle) return nullptr;
    GameObject* go = slot.collider->gameObject();
    return go && !go->isDestroyed() && !slot.collider->isDestroyed() ? slot.collider : nullptr;
}

int TriggerGrid::TagIndex(std::string_view tag, bool create) {
    for (size_t i = 0; i < mTags.size(); ++i)
        if (mTags[i] == tag) return static_cast<int>(i);
    if (!create) return -1;
    if (mTags.size() >= kMaxTags) return -1; // past the limit a tag simply is never filtered
    mTags.emplace_back(tag);
    return static_cast<int>(mTags.size()) - 1;
}

bool TriggerGrid::Ignored(int a, int b) const {
    return a >= 0 && b >= 0 && ((mIgnore[a] >> b) & 1u);
}

void TriggerGrid::IgnoreTagPair(std::string_view tagA, std::string_view tagB, bool ignore) {
    TriggerGrid& g = Get();
    int a = g.TagIndex(tagA, true), b = g.TagIndex(tagB, true);
    if (a < 0 || b < 0) {
        Log::Warning("TriggerGrid: too many tags to filter " + std::string(tagA) + " and " +
                     std::string(tagB));
        return;
    }
    if (ignore) {
        g.mIgnore[a] |= uint64_t{1} << b;
        g.mIgnore[b] |= uint64_t{1} << a;
    } else {
        g.mIgnore[a] &= ~(uint64_t{1} << b);
        g.mIgnore[b] &= ~(uint64_t{1} << a);
    }
}

void TriggerGrid::ClearIgnoredTagPairs() {
    Get().mIgnore.fill(0);
}

void TriggerGrid::DoStep() {
    if (mStepping || Time::timeScale() <= 0) return;
    mStepping = true;
    Gather();
    Bin();
    FindPairs();
    Diff();
    // Handlers may disable, recycle or destroy anything, and enable new colliders (those join the
    // next step). The key lists are not touched by any of that.
    for (const Pair& pair : mExits)
        Dispatch(pair, false);
    for (const Pair& pair : mEnters)
        Dispatch(pair, true);
    mStepping = false;
}

const TriggerGrid::ParentWorld& TriggerGrid::ParentOf(const GameObject& parent) {
    for (const ParentWorld& p : mParents)
        if (p.parent == &parent) return p;
    ParentWorld& slot = mParents[static_cast<size_t>(mParentCursor)];
    mParentCursor = (mParentCursor + 1) % static_cast<int>(mParents.size());
    slot.parent = &parent;
    slot.localToWorld = parent.rectTransform().localToWorld();
    slot.rect = parent.rectTransform().rect();
    return slot;
}

void TriggerGrid::Gather() {
    // Siblings share their parent's world map and rectangle: worked out once per step (nothing
    // moves during Gather).
    mParents.fill({});
    // First the tags, counted, so the second walk writes each proxy straight into its tag's run.
    std::array<int, kMaxTags + 2> start{};
    mGathered.clear();
    for (uint32_t index = 0; index < mSlots.size(); ++index) {
        Slot& slot = mSlots[index];
        Collider2D* c = slot.collider;
        if (!c) continue;
        const GameObject* go = c->gameObject();
        if (!go || go->isDestroyed() || c->isDestroyed()) continue; // leaving at the end of this frame
        // Tags can change while enabled: looked up again only when the object's tag was set.
        if (!slot.tagKnown || slot.tagStamp != go->tagStamp()) {
            slot.tag = TagIndex(go->tag(), true);
            slot.tagStamp = go->tagStamp();
            slot.tagKnown = true;
        }
        ++start[static_cast<size_t>(slot.tag + 2)];
        mGathered.push_back(index);
    }
    for (size_t i = 1; i < start.size(); ++i)
        start[i] += start[i - 1];
    mProxies.resize(mGathered.size());
    size_t flung = 0;
    for (uint32_t index : mGathered) {
        const Slot& slot = mSlots[index];
        const Collider2D* c = slot.collider;
        const GameObject* go = c->gameObject();
        const RectTransform& rt = go->rectTransform();
        Proxy& p = mProxies[static_cast<size_t>(start[static_cast<size_t>(slot.tag + 1)]++)];
        if (const GameObject* parent = go->parent()) {
            const ParentWorld& pw = ParentOf(*parent);
            p.shape = c->ShapeFrom(pw.localToWorld * rt.localToParent(pw.rect));
        } else {
            p.shape = c->ShapeFrom(rt.localToParent());
        }
        p.handle = slot.handle;
        p.slot = index;
        p.tag = slot.tag;
        p.trigger = c->isTrigger;
        // A collider flung to infinity or NaN collides with nothing.
        const bool finite = std::isfinite(p.shape.min.x + p.shape.min.y + p.shape.max.x + p.shape.max.y);
        p.owner = finite ? go : nullptr;
        flung += finite ? 0 : 1;
    }
    if (flung) // rare: closed up in place, keeping the order
        mProxies.erase(std::remove_if(mProxies.begin(), mProxies.end(), [](const Proxy& p) { return !p.owner; }),
                       mProxies.end());
    mStats.colliders = static_cast<int>(mProxies.size());
}

void TriggerGrid::Bin() {
    Vector2 lo{0, 0}, hi{0, 0};
    if (!mProxies.empty()) {
        lo = mProxies[0].shape.min;
        hi = mProxies[0].shape.max;
    }
    for (const Proxy& p : mProxies) {
        lo = {std::min(lo.x, p.shape.min.x), std::min(lo.y, p.shape.min.y)};
        hi = {std::max(hi.x, p.shape.max.x), std::max(hi.y, p.shape.max.y)};
    }
    // Widen the cells until the grid fits; computed in double so far-flung colliders cannot overflow.
    double cell = mCellSize;
    double spanX = (static_cast<double>(hi.x) - lo.x), spanY = (static_cast<double>(hi.y) - lo.y);
    while ((std::floor(spanX / cell) + 1) * (std::floor(spanY / cell) + 1) > kMaxCells)
        cell *= 2;
    mCols = static_cast<int>(std::floor(spanX / cell)) + 1;
    mRows = static_cast<int>(std::floor(spanY / cell)) + 1;
    const int cells = mCols * mRows;
    mStats.cells = cells;

    const double inv = 1.0 / cell;
    auto cellOf = [&](float v, float origin, int count) {
        int i = static_cast<int>((static_cast<double>(v) - origin) * inv);
        return std::clamp(i, 0, count - 1);
    };
    mCellStart.assign(static_cast<size_t>(cells) + 1, 0);
    for (Proxy& p : mProxies) {
        p.x0 = cellOf(p.shape.min.x, lo.x, mCols);
        p.x1 = cellOf(p.shape.max.x, lo.x, mCols);
        p.y0 = cellOf(p.shape.min.y, lo.y, mRows);
        p.y1 = cellOf(p.shape.max.y, lo.y, mRows);
        for (int y = p.y0; y <= p.y1; ++y)
            for (int x = p.x0; x <= p.x1; ++x)
                ++mCellStart[static_cast<size_t>(y * mCols + x + 1)];
    }
    for (int i = 0; i < cells; ++i)
        mCellStart[static_cast<size_t>(i + 1)] += mCellStart[static_cast<size_t>(i)];
    mCellItems.resize(static_cast<size_t>(mCellStart[static_cast<size_t>(cells)]));
    mCellFill.assign(mCellStart.begin(), mCellStart.end() - 1);
    for (int i = 0; i < static_cast<int>(mProxies.size()); ++i) {
        const Proxy& p = mProxies[static_cast<size_t>(i)];
        const CellEntry e{p.shape.min, p.shape.max, p.x0, p.y0, static_cast<uint32_t>(i), p.tag, p.trigger};
        for (int y = p.y0; y <= p.y1; ++y)
            for (int x = p.x0; x <= p.x1; ++x)
                mCellItems[static_cast<size_t>(mCellFill[static_cast<size_t>(y * mCols + x)]++)] = e;
    }
}

void TriggerGrid::FindPairs() {
    mPairs.clear();
    int candidates = 0;
    const int cells = mCols * mRows;
    for (int cell = 0; cell < cells; ++cell) {
        const int begin = mCellStart[static_cast<size_t>(cell)],
                  end = mCellStart[static_cast<size_t>(cell + 1)];
        int runEnd = begin; // end of the run of entries sharing the current entry's tag
        for (int i = begin; i < end; ++i) {
            const CellEntry& a = mCellItems[static_cast<size_t>(i)];
            if (i >= runEnd) {
                runEnd = i + 1;
                while (runEnd < end && mCellItems[static_cast<size_t>(runEnd)].tag == a.tag)
                    ++runEnd;
            }
            const uint64_t ignore = IgnoreMask(a.tag);
            // A tag that ignores itself (bullets among bullets) skips its own run at once.
            const int first = a.tag >= 0 && ((ignore >> a.tag) & 1u) ? runEnd : i + 1;
            for (int j = first; j < end; ++j) {
                const CellEntry& b = mCellItems[static_cast<size_t>(j)];
                ++candidates;
                if ((!a.trigger && !b.trigger) || (b.tag >= 0 && ((ignore >> b.tag) & 1u))) continue;
                if (!(a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y))
                    continue;
                // Both sit in every cell of the overlap of their ranges: test the pair only in its
                // lowest such cell, so it is found once however many cells they share.
                if (std::max(a.y0, b.y0) * mCols + std::max(a.x0, b.x0) != cell) continue;
                const Proxy& pa = mProxies[a.proxy];
                const Proxy& pb = mProxies[b.proxy];
                if (pa.owner == pb.owner || !pa.shape.Overlaps(pb.shape)) continue;
                const bool aFirst = pa.handle < pb.handle;
                mPairs.push_back(
                    {PairKey(pa.handle, pb.handle), aFirst ? pa.slot : pb.slot, aFirst ? pb.slot : pa.slot});
            }
        }
    }
    std::sort(mPairs.begin(), mPairs.end());
    mStats.candidates = candidates;
}

void TriggerGrid::Diff() {
    mEnters.clear();
    mExits.clear();
    size_t i = 0, j = 0;
    while (i < mPairs.size() || j < mPrevPairs.size()) {
        if (j == mPrevPairs.size() || (i < mPairs.size() && mPairs[i] < mPrevPairs[j])) {
            mEnters.push_back(mPairs[i++]);
        } else if (i == mPairs.size() || mPrevPairs[j] < mPairs[i]) {
            mExits.push_back(mPrevPairs[j++]);
        } else {
            ++i;
            ++j;
        }
    }
    mPrevPairs.swap(mPairs);
    mStats.overlaps = static_cast<int>(mPrevPairs.size());
    mStats.enters = static_cast<int>(mEnters.size());
    mStats.exits = static_cast<int>(mExits.size());
}

void TriggerGrid::Dispatch(const Pair& pair, bool enter) {
    const auto a = static_cast<uint32_t>(pair.key >> 32), b = static_cast<uint32_t>(pair.key);
    // A pair whose collider was disabled or recycled since (or during this step) is dropped silently.
    if (!Live(pair.slotA, a) || !Live(pair.slotB, b)) return;
    if (Tell(pair.slotA, a, pair.slotB, b, enter)) Tell(pair.slotB, b, pair.slotA, a, enter);
}

bool TriggerGrid::ListenerCache::Matches(const std::vector<std::unique_ptr<Component>>& list) const {
    if (count < 0 || list.size() != static_cast<size_t>(count)) return false;
    // Same objects of the same classes: a freed component whose address came back as a new one of
    // another class does not pass.
    for (int i = 0; i < count; ++i)
        if (list[static_cast<size_t>(i)].get() != components[static_cast<size_t>(i)] ||
            typeid(*list[static_cast<size_t>(i)]) != *types[static_cast<size_t>(i)])
            return false;
    return true;
}

void TriggerGrid::ListenerCache::Rebuild(const std::vector<std::unique_ptr<Component>>& list) {
    if (list.size() > kMaxCached) {
        count = -1;
        return;
    }
    count = static_cast<int>(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i].get();
        components[i] = c;
        types[i] = &typeid(*c);
        listeners[i] = dynamic_cast<ITriggerListener*>(c);
    }
}

bool TriggerGrid::Tell(uint32_t selfSlot, uint32_t selfHandle, uint32_t otherSlot, uint32_t otherHandle,
                       bool enter) {
    Collider2D* self = Live(selfSlot, selfHandle);
    Collider2D* other = Live(otherSlot, otherHandle);
    if (!self || !other) return false;
    GameObject* go = self->gameObject();
    auto call = [&](ITriggerListener* listener) {
        if (enter)
            listener->OnTriggerEnter2D(other);
        else
            listener->OnTriggerExit2D(other);
        // Either side may have gone (even been freed, by a scene load) during the call: look both up again.
        self = Live(selfSlot, selfHandle);
        other = Live(otherSlot, otherHandle);
        return self && other;
    };

    // The object's listeners are found once and kept while its component list stays the same,
    // so a contact costs no type lookups. A copy: a handler may enable colliders and grow the caches.
    ListenerCache& cached = mListenerCaches[selfSlot];
    if (!cached.Matches(go->components())) cached.Rebuild(go->components());
    const ListenerCache cache = cached;
    if (cache.count >= 0) {
        for (int i = 0; i < cache.count; ++i) {
            ITriggerListener* listener = cache.listeners[static_cast<size_t>(i)];
            if (!listener || !cache.components[static_cast<size_t>(i)]->isActiveAndEnabled()) continue;
            if (!call(listener)) return false;
        }
        return true;
    }
    // Objects with many components: by index, re-reading the size, as a handler may add components.
    for (size_t i = 0; i < go->components().size(); ++i) {
        Component* c = go->components()[i].get();
        if (!c->isActiveAndEnabled()) continue;
        if (auto* listener = dynamic_cast<ITriggerListener*>(c); listener && !call(listener)) return false;
    }
    return true;
}

} // namespace tavrine
