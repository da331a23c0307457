#pragma once
// An array-backed binary heap of elements that report their own score and are told their
// position, so that a changed element can be moved to its place, or removed, without a search.
// The timer keeps its queues of pending callbacks in min-heaps of this kind.
//
// Position 0 of the storage is never used; elements occupy 1..count, the children of i are 2i
// and 2i+1. The heap holds pointers and neither creates nor destroys elements. One owner, one
// thread.
//
// Growth is exact: a full heap grows from length L to max(L + 4, round(1.6f * L)) slots (the
// product in single precision, halves to even), so from 10 slots the lengths run 16, 26, 42,
// 67, 107, ...; more than 2^30 slots are refused.
#include <algorithm>
#include <cmath>
#include <span>
#include <stdexcept>
#include <vector>

namespace vantor {

// What a heap element offers. An element whose score changed asks its heap to restore order
// with heap.RebuildAtIndex(its current index).
class IBinaryHeapElement {
public:
    virtual ~IBinaryHeapElement() = default;
    virtual float sortScore() const = 0;
    // The heap stores the element's position here every time it places the element.
    virtual void set_heapIndex(int index) = 0;
};

enum class eBinaryHeapSortMode { kMin = 0, kMax = 1 };
enum class eBinaryHeapBuildMode { kNLog = 1, kN = 2 };

template <class T>
class BinaryHeap {
public:
    static constexpr const char* kNullMessage = "BinaryHeap Not Support Insert Null Object";
    static constexpr long kMaxLength = 1073741824;  // 2^30

    // Storage of `minSize` slots: minSize - 1 elements fit before the first growth.
    BinaryHeap(int minSize, eBinaryHeapSortMode sortMode) : m_SortMode(sortMode) {
        if (minSize < 0) throw std::length_error("BinaryHeap size must not be negative");
        m_Array.assign(static_cast<size_t>(minSize), nullptr);
    }
    // Storage of data.size() + 1 slots, filled with a linear-time build.
    BinaryHeap(std::span<T* const> dataArray, eBinaryHeapSortMode sortMode) : m_SortMode(sortMode) {
        m_Array.assign(dataArray.size() + 1, nullptr);
        Insert(dataArray, eBinaryHeapBuildMode::kN);
    }

    // Empties the heap; the storage becomes 10 slots.
    void Clear() {
        m_Array.assign(10, nullptr);
        m_LastChildIndex = 0;
    }

    // Adds one element; a null one is refused (std::invalid_argument) and nothing changes.
    void Insert(T* element) {
        if (!element) throw std::invalid_argument(kNullMessage);
        const int pos = m_LastChildIndex + 1;
        if (pos >= length()) Resize(GrownLength(length()));
        m_Array[static_cast<size_t>(pos)] = element;
        m_LastChildIndex = pos;
        PercolateUp(pos);
    }

    // Adds many: one by one (kNLog) or appended and rebuilt once (kN). An array holding a null
    // element is refused as a whole before anything changes.
    void Insert(std::span<T* const> dataArray, eBinaryHeapBuildMode buildMode) {
        for (T* e : dataArray)
            if (!e) throw std::invalid_argument(kNullMessage);
        const long need = static_cast<long>(m_LastChildIndex) + static_cast<long>(dataArray.size()) + 1;
        if (need >= length()) Resize(need);
        if (buildMode == eBinaryHeapBuildMode::kNLog) {
            for (T* e : dataArray) Insert(e);
            return;
        }
        for (T* e : dataArray) {
            ++m_LastChildIndex;
            m_Array[static_cast<size_t>(m_LastChildIndex)] = e;
            e->set_heapIndex(m_LastChildIndex);
        }
        Rebuild();
    }

    // Removes and returns the top element; null when empty.
    T* Pop() {
        if (m_LastChildIndex == 0) return nullptr;
        T* top = m_Array[1];
        m_Array[1] = m_Array[static_cast<size_t>(m_LastChildIndex)];
        m_Array[static_cast<size_t>(m_LastChildIndex)] = nullptr;
        --m_LastChildIndex;
        PercolateDown(1);
        return top;
    }

    T* Top() const { return m_LastChildIndex == 0 ? nullptr : m_Array[1]; }

    // Switches the order; rebuilds only when the mode changes.
    void Sort(eBinaryHeapSortMode sortMode) {
        if (sortMode == m_SortMode) return;
        m_SortMode = sortMode;
        Rebuild();
    }

    // Restores order around the element at `index` after its score changed.
    void RebuildAtIndex(int index) {
        if (index < 1 || index > m_LastChildIndex) return;
        if (index > 1 && Better(m_Array[static_cast<size_t>(index)], m_Array[static_cast<size_t>(index / 2)]))
            PercolateUp(index);
        else
            PercolateDown(index);
    }

    void RemoveAt(int index) {
        if (index < 1 || index > m_LastChildIndex) return;
        if (index == m_LastChildIndex) {
            m_Array[static_cast<size_t>(m_LastChildIndex--)] = nullptr;
            return;
        }
        T* moved = m_Array[static_cast<size_t>(m_LastChildIndex)];
        m_Array[static_cast<size_t>(index)] = moved;
        m_Array[static_cast<size_t>(m_LastChildIndex)] = nullptr;
        --m_LastChildIndex;
        moved->set_heapIndex(index);
        RebuildAtIndex(index);
    }

    // The element at `index`; null beyond the last element (and at 0).
    T* GetElement(int index) const {
        if (index < 0 || index > m_LastChildIndex) return nullptr;
        return m_Array[static_cast<size_t>(index)];
    }

    bool HasValue() const { return m_LastChildIndex > 0; }
    int count() const { return m_LastChildIndex; }
    // Storage slots, position 0 included.
    int length() const { return static_cast<int>(m_Array.size()); }
    eBinaryHeapSortMode sortMode() const { return m_SortMode; }

    // The length a full heap of `length` slots grows to.
    static long GrownLength(long length) {
        const float product = m_GrowthFactor * static_cast<float>(length);
        const long rounded = static_cast<long>(std::nearbyint(static_cast<double>(product)));
        return std::max(length + 4, rounded);
    }

private:
    static constexpr float m_GrowthFactor = 1.6f;

    void Resize(long newLength) {
        if (newLength > kMaxLength)
            throw std::length_error(
                "Binary Heap Size really large (2^18). A heap size this large is probably the cause of pathfinding "
                "running in an infinite loop. \nRemove this check (in BinaryHeap) if you are sure that it is not caused "
                "by a bug");
        m_Array.resize(static_cast<size_t>(newLength), nullptr);
    }

    bool Better(const T* a, const T* b) const {
        return m_SortMode == eBinaryHeapSortMode::kMin ? a->sortScore() < b->sortScore() : a->sortScore() > b->sortScore();
    }

    void PercolateUp(int i) {
        T* x = m_Array[static_cast<size_t>(i)];
        if (!x) return;
        while (i > 1 && Better(x, m_Array[static_cast<size_t>(i / 2)])) {
            m_Array[static_cast<size_t>(i)] = m_Array[static_cast<size_t>(i / 2)];
            m_Array[static_cast<size_t>(i)]->set_heapIndex(i);
            i /= 2;
        }
        m_Array[static_cast<size_t>(i)] = x;
        x->set_heapIndex(i);
    }

    void PercolateDown(int i) {
        T* x = m_Array[static_cast<size_t>(i)];
        if (!x) return;
        int c = 2 * i;
        while (c <= m_LastChildIndex) {
            if (c != m_LastChildIndex && Better(m_Array[static_cast<size_t>(c + 1)], m_Array[static_cast<size_t>(c)])) ++c;
            if (!Better(m_Array[static_cast<size_t>(c)], x)) break;
            m_Array[static_cast<size_t>(i)] = m_Array[static_cast<size_t>(c)];
            m_Array[static_cast<size_t>(i)]->set_heapIndex(i);
            i = c;
            c = 2 * i;
        }
        m_Array[static_cast<size_t>(i)] = x;
        x->set_heapIndex(i);
    }

    void Rebuild() {
        if (m_LastChildIndex < 2) return;
        for (int i = m_LastChildIndex / 2; i >= 1; --i) PercolateDown(i);
    }

    std::vector<T*> m_Array;
    int m_LastChildIndex = 0;
    eBinaryHeapSortMode m_SortMode;
};

}  // namespace vantor
