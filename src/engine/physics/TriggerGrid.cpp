#include "engine/physics/TriggerGrid.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ITriggerListener.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <memory>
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
        g.mPrevRanges.emplace_back();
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

bool TriggerGrid::SelfIgnored(int tag) const {
    return tag >= 0 && ((mIgnore[static_cast<size_t>(tag)] >> tag) & 1u);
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

const TriggerGrid::ParentWorld& TriggerGrid::ParentOf(const GameObject& parent, uint8_t& hint) {
    // Siblings are mostly met one after another, and a layer keeps its place in the list from step
    // to step: the hint nearly always hits at once.
    if (mParents[hint].parent == &parent) return mParents[hint];
    for (size_t i = 0; i < mParents.size(); ++i)
        if (mParents[i].parent == &parent) {
            hint = static_cast<uint8_t>(i);
            return mParents[i];
        }
    hint = static_cast<uint8_t>(mParentCursor);
    ParentWorld& slot = mParents[static_cast<size_t>(mParentCursor)];
    mParentCursor = (mParentCursor + 1) % static_cast<int>(mParents.size());
    slot.parent = &parent;
    slot.localToWorld = parent.rectTransform().localToWorld();
    slot.rect = parent.rectTransform().rect();
    slot.upright = slot.localToWorld.b == 0 && slot.localToWorld.c == 0;
    return slot;
}

void TriggerGrid::Gather() {
    // Siblings share their parent's world map and rectangle: worked out once per step (nothing
    // moves during Gather).
    mParents.fill({});
    mParentCursor = 0;
    std::array<int, kGroups> count{};
    std::array<int, kMaxTags + 1> groupOfTag; // by tag + 1, for a solid collider (a trigger is one more)
    for (int t = -1; t < kMaxTags; ++t)
        groupOfTag[static_cast<size_t>(t + 1)] = (SelfIgnored(t) ? kSelfIgnoredGroups : 0) + 2 * (t + 1);
    // One walk makes every proxy in its slot's place; the order by group comes after. The colliders of
    // the tag that looked the grid up last time are listed apart: it is nearly always the same tag.
    const int guess = mQueryTag >= 0 ? mQueryTag : -2; // never a tag index, -1 included
    mGathered.clear();
    mQueriers.clear();
    if (mProxies.size() < mSlots.size()) mProxies.resize(mSlots.size());
    for (uint32_t index = 0; index < mSlots.size(); ++index) {
        Slot& slot = mSlots[index];
        const Collider2D* c = slot.collider;
        if (!c) continue;
        const GameObject* go = c->gameObject();
        if (!go || go->isDestroyed() || c->isDestroyed()) continue; // leaving at the end of this frame
        // Tags can change while enabled: looked up again only when the object's tag was set.
        if (!slot.tagKnown || slot.tagStamp != go->tagStamp()) {
            slot.tag = TagIndex(go->tag(), true);
            slot.tagStamp = go->tagStamp();
            slot.tagKnown = true;
        }
        const RectTransform& rt = go->rectTransform();
        Proxy& p = mProxies[index];
        // Built in place (the shape is trivially destructible).
        if (const GameObject* parent = go->parent()) {
            const ParentWorld& pw = ParentOf(*parent, slot.parentHint);
            const Affine2D& w = pw.localToWorld;
            if (pw.upright && rt.localEulerAngles.z == 0) {
                // Nothing turns: the product without its terms that are zero. It differs from the
                // full product at most in the sign of a zero, or by being infinite where that is
                // NaN, neither of which any test of the shapes can tell apart.
                const Vector2 t = rt.LocalPositionIn(pw.rect);
                const Affine2D m{w.a * rt.localScale.x, 0, 0, w.d * rt.localScale.y, w.a * t.x + w.tx,
                                 w.d * t.y + w.ty};
                // The two shapes the game uses are made here, inline.
                switch (c->mForm) {
                case Collider2D::Form::Box:
                    static_cast<const BoxCollider2D*>(c)->UnturnedShape(m, p.shape);
                    break;
                case Collider2D::Form::Circle:
                    static_cast<const CircleCollider2D*>(c)->UnturnedShape(m, p.shape);
                    break;
                default:
                    std::construct_at(&p.shape, c->ShapeFrom(m));
                }
            } else {
                std::construct_at(&p.shape, c->ShapeFrom(w * rt.localToParent(pw.rect)));
            }
        } else {
            std::construct_at(&p.shape, c->ShapeFrom(rt.localToParent()));
        }
        // A collider flung to infinity or NaN collides with nothing.
        const Vector2 mn = p.shape.min, mx = p.shape.max;
        if (!std::isfinite(mn.x + mn.y + mx.x + mx.y)) continue;
        slot.group = groupOfTag[static_cast<size_t>(slot.tag + 1)] + (c->isTrigger ? 1 : 0);
        ++count[static_cast<size_t>(slot.group)];
        p.owner = go;
        p.handle = slot.handle;
        p.slot = index;
        p.tag = slot.tag;
        p.trigger = (slot.group & 1) != 0;
        (slot.tag == guess ? mQueriers : mGathered).push_back(index);
    }
    // The most numerous tag that ignores itself (the bullets) is not binned: its colliders never pair
    // with each other, so each only looks up the binned ones in its cells. Its two groups go last.
    mQueryTag = -1;
    int most = 0;
    for (int t = 0; t < kMaxTags; ++t) {
        if (!SelfIgnored(t)) continue;
        const size_t g = static_cast<size_t>(kSelfIgnoredGroups + 2 * (t + 1));
        if (count[g] + count[g + 1] > most) {
            most = count[g] + count[g + 1];
            mQueryTag = t;
        }
    }
    const int queryGroup = mQueryTag < 0 ? -1 : kSelfIgnoredGroups + 2 * (mQueryTag + 1);
    std::array<int, kGroups> start;
    int at = 0;
    for (int g = 0; g < kGroups; ++g) {
        if (g == queryGroup || g == queryGroup + 1) continue;
        start[static_cast<size_t>(g)] = at;
        at += count[static_cast<size_t>(g)];
    }
    mBinned = static_cast<size_t>(at);
    if (queryGroup >= 0)
        for (int g = queryGroup; g < queryGroup + 2; ++g) {
            start[static_cast<size_t>(g)] = at;
            at += count[static_cast<size_t>(g)];
        }
    // Grouped (the order within a group does not matter).
    mOrder.resize(mGathered.size() + mQueriers.size());
    if (mQueryTag == guess) {
        for (uint32_t index : mGathered)
            mOrder[static_cast<size_t>(start[static_cast<size_t>(mSlots[index].group)]++)] = index;
        std::copy(mQueriers.begin(), mQueriers.end(), mOrder.begin() + static_cast<std::ptrdiff_t>(mBinned));
    } else {
        for (const auto* list : {&mGathered, &mQueriers})
            for (uint32_t index : *list)
                mOrder[static_cast<size_t>(start[static_cast<size_t>(mSlots[index].group)]++)] = index;
    }
    // The grid's extent: the bounds of the binned colliders.
    constexpr float kInf = std::numeric_limits<float>::infinity();
    Vector2 lo{kInf, kInf}, hi{-kInf, -kInf};
    for (size_t i = 0; i < mBinned; ++i) {
        const ColliderShape& shape = mProxies[mOrder[i]].shape;
        lo = {std::min(lo.x, shape.min.x), std::min(lo.y, shape.min.y)};
        hi = {std::max(hi.x, shape.max.x), std::max(hi.y, shape.max.y)};
    }
    if (!mBinned) lo = hi = {0, 0};
    mLo = lo;
    mHi = hi;
    mStats.colliders = static_cast<int>(mOrder.size());
}

void TriggerGrid::Bin() {
    const Vector2 lo = mLo, hi = mHi;
    // Widen the cells until the grid fits; computed in double so far-flung colliders cannot overflow.
    double cell = mCellSize;
    double spanX = (static_cast<double>(hi.x) - lo.x), spanY = (static_cast<double>(hi.y) - lo.y);
    while ((std::floor(spanX / cell) + 1) * (std::floor(spanY / cell) + 1) > kMaxCells)
        cell *= 2;
    const int lastCols = mCols, lastRows = mRows;
    mCols = static_cast<int>(std::floor(spanX / cell)) + 1;
    mRows = static_cast<int>(std::floor(spanY / cell)) + 1;
    const int cols = mCols, cells = mCols * mRows;
    mStats.cells = cells;
    const bool sameGrid = cell == mLastCell && cols == lastCols && mRows == lastRows &&
                          mLastCounts.size() == static_cast<size_t>(cells);
    mLastCell = cell;

    const float inv = static_cast<float>(1.0 / cell);
    const float lastCol = static_cast<float>(mCols - 1), lastRow = static_cast<float>(mRows - 1);
    mMap = {lo, inv, lastCol, lastRow, cols};
    const CellMap& map = mMap;

    auto layOut = [&](auto roomOf) {
        mCellStart.resize(static_cast<size_t>(cells) + 1);
        mCellStart[0] = 0;
        for (int i = 0; i < cells; ++i)
            mCellStart[static_cast<size_t>(i + 1)] = mCellStart[static_cast<size_t>(i)] + roomOf(i);
        mCellItems.resize(static_cast<size_t>(mCellStart[static_cast<size_t>(cells)]));
    };

    // Where the grid is the last step's, the cells are given the room they needed then and a little
    // more, and the proxies are placed in one pass. Else (or when a cell has grown past its room)
    // they are counted first.
    bool placed = false;
    if (sameGrid) {
        layOut([&](int i) {
            const int n = mLastCounts[static_cast<size_t>(i)];
            return n + n / 2 + 8;
        });
        placed = Scatter(map);
    }
    if (!placed) {
        mLastCounts.assign(static_cast<size_t>(cells), 0);
        int* count = mLastCounts.data();
        for (size_t i = 0; i < mBinned; ++i) {
            const CellMap::Range r = map.Place(mProxies[mOrder[i]]);
            for (int y = r.y0; y <= r.y1; ++y)
                for (int x = r.x0; x <= r.x1; ++x)
                    ++count[y * cols + x];
        }
        layOut([&](int i) { return mLastCounts[static_cast<size_t>(i)]; });
        Scatter(map);
    }
    int entries = 0;
    for (int i = 0; i < cells; ++i) {
        const int n = mCellFill[static_cast<size_t>(i)] - mCellStart[static_cast<size_t>(i)];
        mLastCounts[static_cast<size_t>(i)] = n;
        entries += n;
    }
    mStats.entries = entries;
}

bool TriggerGrid::Scatter(const CellMap& map) {
    mCellFill.assign(mCellStart.begin(), mCellStart.end() - 1);
    int* fill = mCellFill.data();
    const int* room = mCellStart.data() + 1; // where the next cell's room starts
    CellEntry* items = mCellItems.data();
    const int cols = map.cols;
    for (size_t i = 0; i < mBinned; ++i) {
        const uint32_t index = mOrder[i];
        const Proxy& p = mProxies[index];
        const auto [x0, y0, x1, y1] = map.Place(p);
        const bool one = x0 == x1 && y0 == y1;
        const CellEntry e{p.shape.min,
                          p.shape.max,
                          p.tag >= 0 ? uint64_t{1} << p.tag : 0,
                          index | (p.trigger ? kTriggerBit : 0) | (one ? 0 : kManyCellsBit),
                          static_cast<uint16_t>(x0),
                          static_cast<uint16_t>(y0)};
        if (one) {
            const int c = y0 * cols + x0;
            if (fill[c] == room[c]) return false;
            items[fill[c]++] = e;
            continue;
        }
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const int c = y * cols + x;
                if (fill[c] == room[c]) return false;
                items[fill[c]++] = e;
            }
    }
    return true;
}

void TriggerGrid::FindPairs() {
    // The pairs of the last step are found again through their first collider's slot.
    mKept.assign(mPrevPairs.size(), 0);
    mEnters.clear();
    int candidates = 0;
    const int cols = mCols, cells = mCols * mRows;
    const CellEntry* items = mCellItems.data();
    std::array<int, kGroups + 1> runs;     // a cell's runs of one group: [runs[r], runs[r + 1])
    std::array<int, 2 * kGroups> partners; // ranges of entries a run pairs with: [begin, end) each
    for (int cell = 0; cell < cells; ++cell) {
        const int begin = mCellStart[static_cast<size_t>(cell)], end = mCellFill[static_cast<size_t>(cell)];
        if (end - begin < 2) continue;
        size_t runCount = 0;
        runs[0] = begin;
        for (int k = begin + 1; k < end; ++k)
            if (items[k].tagBit != items[k - 1].tagBit ||
                ((items[k].proxy ^ items[k - 1].proxy) & kTriggerBit))
                runs[++runCount] = k;
        runs[++runCount] = end;
        for (size_t r = 0; r < runCount; ++r) {
            const CellEntry& head = items[runs[r]];
            const uint64_t ignore =
                head.tagBit ? mIgnore[static_cast<size_t>(std::countr_zero(head.tagBit))] : 0;
            const bool trigger = (head.proxy & kTriggerBit) != 0;
            // The later runs this one reports with (not an ignored tag, a trigger on one side at least),
            // neighbours merged into one range.
            size_t ranges = 0;
            for (size_t q = r + 1; q < runCount; ++q) {
                const CellEntry& other = items[runs[q]];
                if ((ignore & other.tagBit) || (!trigger && !(other.proxy & kTriggerBit))) continue;
                if (ranges && partners[ranges - 1] == runs[q]) {
                    partners[ranges - 1] = runs[q + 1];
                } else {
                    partners[ranges++] = runs[q];
                    partners[ranges++] = runs[q + 1];
                }
            }
            // Within the run: triggers of a tag that does not ignore itself.
            const bool within = trigger && !(ignore & head.tagBit);
            if (!within && !ranges) continue; // a self-ignoring run with nothing after it passes at once
            const int runEnd = runs[r + 1];
            for (int i = runs[r]; i < runEnd; ++i) {
                const CellEntry& a = items[i];
                auto test = [&](int from, int to) {
                    candidates += to - from;
                    for (int j = from; j < to; ++j) {
                        const CellEntry& b = items[j];
                        if (!(a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y &&
                              b.min.y < a.max.y))
                            continue;
                        // Two that share several cells are tested only in the lowest of them, so the pair
                        // is found once; one that sits in a single cell can only meet the other there.
                        if ((a.proxy & b.proxy & kManyCellsBit) &&
                            std::max(a.y0, b.y0) * cols + std::max(a.x0, b.x0) != cell)
                            continue;
                        const Proxy& pa = mProxies[a.proxy & kProxyMask];
                        const Proxy& pb = mProxies[b.proxy & kProxyMask];
                        // Colliders of one object share its tag, so only a run of one tag can hold both.
                        if ((a.tagBit == b.tagBit && pa.owner == pb.owner) || !pa.shape.Overlaps(pb.shape))
                            continue;
                        Found(pa, pb);
                    }
                };
                if (within) test(i + 1, runEnd);
                for (size_t k = 0; k < ranges; k += 2)
                    test(partners[k], partners[k + 1]);
            }
        }
    }
    mStats.candidates = candidates + Query();
}

int TriggerGrid::Query() {
    if (!mBinned || mBinned == mOrder.size()) return 0;
    int candidates = 0;
    const CellMap& map = mMap;
    const int cols = map.cols;
    const CellEntry* items = mCellItems.data();
    const int* start = mCellStart.data();
    const int* fill = mCellFill.data();
    const uint64_t ignore = mIgnore[static_cast<size_t>(mQueryTag)];
    const Vector2 lo = mLo, hi = mHi;
    for (size_t i = mBinned; i < mOrder.size(); ++i) {
        const Proxy& q = mProxies[mOrder[i]];
        const Vector2 mn = q.shape.min, mx = q.shape.max;
        if (mx.x < lo.x || mx.y < lo.y || mn.x > hi.x || mn.y > hi.y) continue; // past every binned one
        // A solid one pairs only with triggers.
        const uint32_t need = q.trigger ? 0 : kTriggerBit;
        const CellMap::Range r = map.PlaceClamped(mn, mx);
        const bool one = r.x0 == r.x1 && r.y0 == r.y1;
        for (int y = r.y0; y <= r.y1; ++y)
            for (int x = r.x0; x <= r.x1; ++x) {
                const int cell = y * cols + x;
                const int end = fill[cell];
                candidates += end - start[cell];
                for (int j = start[cell]; j < end; ++j) {
                    const CellEntry& b = items[j];
                    if (!(mn.x < b.max.x && b.min.x < mx.x && mn.y < b.max.y && b.min.y < mx.y)) continue;
                    if ((b.tagBit & ignore) || (b.proxy & need) != need) continue;
                    // As in the cells' own pairs: met only in the lowest cell the two share.
                    if (!one && (b.proxy & kManyCellsBit) &&
                        std::max(r.y0, static_cast<int>(b.y0)) * cols +
                                std::max(r.x0, static_cast<int>(b.x0)) !=
                            cell)
                        continue;
                    const Proxy& pb = mProxies[b.proxy & kProxyMask];
                    // Different tags, so different objects.
                    if (q.shape.Overlaps(pb.shape)) Found(q, pb);
                }
            }
    }
    return candidates;
}

// Inline into the two pair loops of this file (the only callers): it runs once per overlapping pair.
inline void TriggerGrid::Found(const Proxy& a, const Proxy& b) {
    const bool aFirst = a.handle < b.handle;
    const Pair pair{PairKey(a.handle, b.handle), aFirst ? a.slot : b.slot, aFirst ? b.slot : a.slot};
    const PrevRange& range = mPrevRanges[pair.slotA];
    if (range.stamp == mRangeStamp) {
        const Pair* first = mPrevPairs.data() + range.begin;
        const Pair* last = first + range.count;
        // A collider's pairs are a handful, but a big virus in a stream of bullets may have dozens.
        const Pair* at = first;
        if (range.count > 8)
            at = std::lower_bound(first, last, pair);
        else
            while (at != last && at->key < pair.key)
                ++at;
        if (at != last && at->key == pair.key) {
            mKept[static_cast<size_t>(at - mPrevPairs.data())] = 1;
            return;
        }
    }
    mEnters.push_back(pair);
}

void TriggerGrid::Diff() {
    // Enters are few; the pairs that went on overlapping keep their order from the last step. Merged
    // they are the new list in key order, and the last step's pairs not found again are the exits.
    std::sort(mEnters.begin(), mEnters.end());
    mExits.clear();
    mNextPairs.clear();
    if (++mRangeStamp == 0) { // wrapped: no range may pass for current by chance
        for (PrevRange& r : mPrevRanges)
            r.stamp = 0;
        mRangeStamp = 1;
    }
    // Pairs sharing their lower handle are neighbours in key order: one range per first slot.
    uint32_t rangeOwner = 0; // the lower handle of the range being written
    PrevRange* range = nullptr;
    auto keep = [&](const Pair& pair) {
        const auto first = static_cast<uint32_t>(pair.key >> 32);
        if (!range || first != rangeOwner) {
            rangeOwner = first;
            range = &mPrevRanges[pair.slotA];
            *range = {static_cast<uint32_t>(mNextPairs.size()), 0, mRangeStamp};
        }
        ++range->count;
        mNextPairs.push_back(pair);
    };
    size_t i = 0, j = 0;
    const size_t prevCount = mPrevPairs.size(), enterCount = mEnters.size();
    while (i < prevCount || j < enterCount) {
        if (j == enterCount || (i < prevCount && mPrevPairs[i] < mEnters[j])) {
            if (mKept[i])
                keep(mPrevPairs[i]);
            else
                mExits.push_back(mPrevPairs[i]);
            ++i;
        } else {
            keep(mEnters[j++]);
        }
    }
    mPrevPairs.swap(mNextPairs);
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
