// A fixed table of slots read as `table[i]`, whose slots First..Last can move down one place
// (the oldest of them to the end) in constant time: new stations push out the oldest on every
// line of a busy channel, and moving every record for that would grow with the table.
#pragma once
#include <array>
#include <cstddef>

namespace qeva {

template <typename T, int N, int First, int Last>
class SlotRing {
    static_assert(0 <= First && First < Last && Last < N);
    static constexpr int kSpan = Last - First + 1;

public:
    T& operator[](int i) { return slots_[physical(i)]; }
    const T& operator[](int i) const { return slots_[physical(i)]; }
    static constexpr std::size_t size() { return N; }
    void fill(const T& v) { slots_.fill(v); }

    // Equal when every slot reads the same, however far each ring has turned.
    friend bool operator==(const SlotRing& a, const SlotRing& b) {
        for (int i = 0; i < N; ++i)
            if (!(a[i] == b[i])) return false;
        return true;
    }

    // The first index 0..last whose slot satisfies match, or -1. The slots are read in index
    // order as runs of neighbours, without working out each index's place in the ring: the
    // tables are searched for nearly every line.
    template <typename Match>
    int find_first(int last, Match match) const {
        if (last >= N) last = N - 1;
        // Index order as runs of neighbouring slots: 0..First-1, then the ring from the slot
        // index First has turned to up to Last, the rest of the ring from First, and the slots
        // after Last.
        const int turned = First + offset_;
        const int to_end = Last - turned + 1;
        const Run runs[] = {{0, 0, First},
                            {First, turned, to_end},
                            {First + to_end, First, offset_},
                            {Last + 1, Last + 1, N - Last - 1}};
        for (const Run& r : runs) {
            const int n = last - r.index + 1 < r.count ? last - r.index + 1 : r.count;
            const T* slot = slots_.data() + r.slot;
            for (int k = 0; k < n; ++k)
                if (match(slot[k])) return r.index + k;
        }
        return -1;
    }

    // Slots First+1..Last move down one place and the old slot First becomes slot Last.
    void rotate_down() { offset_ = offset_ + 1 == kSpan ? 0 : offset_ + 1; }

    // Reads the slots in index order.
    template <typename Ring, typename Ref>
    class Iter {
    public:
        Iter(Ring* r, int i) : r_(r), i_(i) {}
        Ref operator*() const { return (*r_)[i_]; }
        Iter& operator++() {
            ++i_;
            return *this;
        }
        bool operator!=(const Iter& o) const { return i_ != o.i_; }

    private:
        Ring* r_;
        int i_;
    };
    Iter<SlotRing, T&> begin() { return {this, 0}; }
    Iter<SlotRing, T&> end() { return {this, N}; }
    Iter<const SlotRing, const T&> begin() const { return {this, 0}; }
    Iter<const SlotRing, const T&> end() const { return {this, N}; }

private:
    struct Run {
        int index, slot, count;  // the first index of the run, its slot, how many slots
    };

    int physical(int i) const {
        if (i < First || i > Last) return i;
        const int p = i - First + offset_;
        return First + (p >= kSpan ? p - kSpan : p);
    }

    std::array<T, N> slots_{};
    int offset_ = 0;
};

}  // namespace qeva
