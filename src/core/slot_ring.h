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
        int i = 0;
        for (; i <= last && i < First; ++i)
            if (match(slots_[i])) return i;
        // Index First is the slot offset_ places into the ring; the ring wraps after Last.
        int p = First + offset_;
        for (; i <= last && i <= Last; ++i) {
            if (match(slots_[p])) return i;
            if (++p > Last) p = First;
        }
        for (; i <= last; ++i)
            if (match(slots_[i])) return i;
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
    int physical(int i) const {
        if (i < First || i > Last) return i;
        const int p = i - First + offset_;
        return First + (p >= kSpan ? p - kSpan : p);
    }

    std::array<T, N> slots_{};
    int offset_ = 0;
};

}  // namespace qeva
