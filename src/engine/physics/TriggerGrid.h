#pragma once

#include "engine/core/RectTransform.h"
#include "engine/core/WeakRef.h"
#include "engine/physics/ColliderShape.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace tavrine {

class Collider2D;
class Component;
class ITriggerListener;
class GameObject;

// Finds the overlaps of every enabled collider once per frame and reports pairs that start or stop
// overlapping. The colliders are binned into a uniform grid rebuilt each step; each candidate pair is
// tested in exactly one cell. The most numerous tag that ignores itself (the bullets) stays out of the
// grid: its colliders only look up the cells they reach. Pairs are remembered between steps by the
// colliders' handles, so a collider that is disabled (or recycled) drops its pairs silently (no exit)
// and enters again once it is back. A pair reports when at least one side is a trigger, the two are on
// different objects and their tags are not an ignored pair.
//
// The step runs in LateUpdate of a kept object made when the first collider is enabled, so it sees
// where everything moved this frame. It does nothing while the time scale is 0, the way the world
// stands still under a full-screen advert. Callbacks go out in a fixed order (exits, then enters, each
// sorted by the colliders' enable order; the earlier-enabled side hears first), and none goes to a
// collider that was disabled or destroyed earlier in the same step. Once the members have grown to the peak
// collider and pair counts, a step allocates nothing.
class TriggerGrid {
public:
    struct Stats {
        int colliders = 0;  // colliders binned in the last step
        int cells = 0;      // cells of the last step's grid
        int candidates = 0; // pairs whose bounds were compared
        int overlaps = 0;   // pairs overlapping after the last step
        int entries = 0;    // colliders binned, counted once per cell they reach (looked-up ones aside)
        int enters = 0, exits = 0;
    };

    // Runs one step now (the frame loop's step calls this; benchmarks and tests may call it directly).
    // A call from inside a trigger handler is ignored.
    static void Step();
    // Colliders whose objects carry these two tags never report each other (either order).
    static void IgnoreTagPair(std::string_view tagA, std::string_view tagB, bool ignore = true);
    static void ClearIgnoredTagPairs();
    // Side of a grid cell in world UI units (default 192: a crowd of viruses then sits in about two
    // cells each); the step widens it when the colliders are spread so far apart that the grid would
    // pass its cell limit.
    static void SetCellSize(float size);
    static const Stats& stats();
    static int colliderCount();
    // Whether the two colliders were overlapping at the last step (as far as callbacks went).
    static bool AreTouching(const Collider2D* a, const Collider2D* b);

    // Collider2D's side: enabled colliders join, disabled or destroyed ones leave.
    static void Add(Collider2D* collider);
    static void Remove(Collider2D* collider);

private:
    struct Slot {
        Collider2D* collider = nullptr;
        uint32_t handle = 0;
        int tag = -1;
        uint32_t tagStamp = 0; // the object's tag stamp when `tag` was looked up
        bool tagKnown = false;
        int group = 0;          // its proxy's group in this step
        uint8_t parentHint = 0; // where in mParents its parent was found last
    };
    // Two colliders overlapping; `key` holds both handles, the older (lower) one first, so sorting by
    // key orders pairs by the colliders' enable order.
    struct Pair {
        uint64_t key = 0;
        uint32_t slotA = 0, slotB = 0; // slotA holds the lower handle
        bool operator<(const Pair& o) const { return key < o.key; }
    };
    struct Proxy {
        ColliderShape shape;
        const GameObject* owner = nullptr;
        uint32_t handle = 0;
        uint32_t slot = 0;
        int tag = -1;
        bool trigger = false;
    };

    // A proxy as binned in one cell: what the pair loop reads, packed in 32 bytes. Entries of one tag
    // have the same tagBit (those past the tag limit share 0, which no mask holds).
    struct CellEntry {
        Vector2 min, max;
        uint64_t tagBit; // the tag's bit in the ignore masks
        uint32_t proxy;  // index in mProxies, with kTriggerBit and kManyCellsBit
        uint16_t x0, y0; // first cell of the proxy's range
    };
    static constexpr uint32_t kTriggerBit = 1u << 31;
    static constexpr uint32_t kManyCellsBit = 1u << 30; // the proxy reaches more than one cell
    static constexpr uint32_t kProxyMask = kManyCellsBit - 1;
    // Where the pairs whose lower handle is a slot's sit in mPrevPairs (valid when `stamp` is
    // mRangeStamp): a pair found again is looked up among its first collider's few pairs.
    struct PrevRange {
        uint32_t begin = 0, count = 0;
        uint32_t stamp = 0;
    };
    // The components of a collider's object as last seen, with the listener side of each.
    struct ListenerCache {
        static constexpr size_t kMaxCached = 8;
        std::array<Component*, kMaxCached> components{};
        std::array<const std::type_info*, kMaxCached> types{};
        std::array<ITriggerListener*, kMaxCached> listeners{};
        int count = -1; // -1: not cached, or too many components to cache
        bool Matches(const std::vector<std::unique_ptr<Component>>& list) const;
        void Rebuild(const std::vector<std::unique_ptr<Component>>& list);
    };
    struct ParentWorld {
        const GameObject* parent = nullptr;
        Affine2D localToWorld;
        Rect rect;            // the parent's rectangle, which its children's anchors are laid out in
        bool upright = false; // localToWorld does not turn (b and c are 0)
    };

    static TriggerGrid& Get();
    void DoStep();
    void Gather();
    const ParentWorld& ParentOf(const GameObject& parent, uint8_t& hint);
    // How a step's grid maps bounds to cells.
    struct CellMap {
        Vector2 lo;
        float inv, lastCol, lastRow; // 1 / cell size; the highest column and row
        int cols;
        // A cell index only has to grow with the coordinate (so two overlapping bounds share a
        // cell): float arithmetic does, and clamping before the conversion keeps huge spans in range.
        struct Range {
            int x0, y0, x1, y1;
        };
        Range Place(const Proxy& p) const {
            return {static_cast<int>(std::min((p.shape.min.x - lo.x) * inv, lastCol)),
                    static_cast<int>(std::min((p.shape.min.y - lo.y) * inv, lastRow)),
                    static_cast<int>(std::min((p.shape.max.x - lo.x) * inv, lastCol)),
                    static_cast<int>(std::min((p.shape.max.y - lo.y) * inv, lastRow))};
        }
        // The same for bounds that may reach past the grid (a collider not binned in it).
        Range PlaceClamped(Vector2 mn, Vector2 mx) const {
            return {static_cast<int>(std::clamp((mn.x - lo.x) * inv, 0.0f, lastCol)),
                    static_cast<int>(std::clamp((mn.y - lo.y) * inv, 0.0f, lastRow)),
                    static_cast<int>(std::clamp((mx.x - lo.x) * inv, 0.0f, lastCol)),
                    static_cast<int>(std::clamp((mx.y - lo.y) * inv, 0.0f, lastRow))};
        }
    };
    void Bin();
    // Writes every proxy into its cells' room; false when some cell has too little.
    bool Scatter(const CellMap& map);
    void FindPairs();
    // The pairs of the colliders left out of the grid, looked up in the cells they reach; returns the
    // number of bounds compared.
    int Query();
    // A pair overlapping now: kept when it overlapped at the last step too, else an enter.
    void Found(const Proxy& a, const Proxy& b);
    void Diff();
    void Dispatch(const Pair& pair, bool enter);
    // Tells the listeners on the object of `self`; false when either collider died meanwhile.
    bool Tell(uint32_t selfSlot, uint32_t selfHandle, uint32_t otherSlot, uint32_t otherHandle, bool enter);
    Collider2D* Live(uint32_t slot, uint32_t handle) const;
    int TagIndex(std::string_view tag, bool create);
    bool Ignored(int a, int b) const;
    bool SelfIgnored(int tag) const;
    void EnsureStepper();

    static constexpr int kMaxTags = 64;
    // Proxies are grouped by tag and trigger flag, tags that ignore themselves last: a cell's entries
    // come in runs of one group, and such a tag's run only pairs with the runs after it.
    static constexpr int kSelfIgnoredGroups = 2 * (kMaxTags + 1); // where those groups start
    static constexpr int kGroups = 2 * kSelfIgnoredGroups;
    static constexpr int kMaxCells = 1 << 16;

    std::vector<Slot> mSlots;
    std::vector<ListenerCache> mListenerCaches; // by slot
    std::vector<uint32_t> mFreeSlots;
    std::vector<Proxy> mProxies; // by slot; those of this step are the ones in mOrder
    // This step's proxies grouped (so cells hold runs of one group), mQueryTag's last.
    std::vector<uint32_t> mOrder;
    size_t mBinned = 0; // how many of mOrder, from its start, are in the grid
    int mQueryTag = -1; // the tag whose colliders look up the grid instead of joining it
    CellMap mMap{};
    // Slots seen this step, those of the last step's mQueryTag apart.
    std::vector<uint32_t> mGathered, mQueriers;
    // Cell i's entries are mCellItems[mCellStart[i], mCellFill[i]); mCellStart[i + 1] ends its room.
    std::vector<int> mCellStart, mCellFill;
    std::vector<int> mLastCounts; // entries per cell at the last step
    double mLastCell = 0;         // the last step's cell size
    std::vector<CellEntry> mCellItems;
    std::array<ParentWorld, 8> mParents; // world maps of the parents seen last, for this step
    Vector2 mLo{}, mHi{};                // bounds of this step's proxies
    // mPrevPairs: the pairs overlapping at the last step, by key; mKept marks those found again.
    std::vector<Pair> mPrevPairs, mNextPairs, mEnters, mExits;
    std::vector<uint8_t> mKept;
    std::vector<PrevRange> mPrevRanges; // by slot
    uint32_t mRangeStamp = 0;
    std::vector<std::string> mTags;
    std::array<uint64_t, kMaxTags> mIgnore{};
    uint32_t mNextHandle = 0;
    float mCellSize = 192;
    int mCols = 0, mRows = 0;
    int mParentCursor = 0;
    bool mStepping = false;
    Stats mStats;
    WeakRef<Component> mStepper;
};

} // namespace tavrine
