// A fixed table of slots read as `table[i]`, whose slots First..Last can move down one place
// (the oldest of them to the end) in constant time: new stations push out the oldest on every
// line of a busy channel, and moving every record for that would grow with the table.
//
// A ring given a Coder (a struct with `static uint64_t code(const T&)`) also notes each slot's
// code for find_first_coded, which then looks at the slots only where the codes agree. Every
// access that can write a slot (the non-const [], iteration, fill) marks the slot as touched, and
// the next coded search notes the code of the touched slots again; a reference taken through []
// must therefore not be written after a coded search has run.
#pragma once
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace qeva {

template <typename T, int N, int First, int Last, typename Coder = void>
class SlotRing {
    static_assert(0 <= First && First < Last && Last < N);
    static constexpr int kSpan = Last - First + 1;
    static constexpr int kWords = (N + 63) / 64;

public:
    T& operator[](int i) {
        const int p = physical(i);
        touch(p);
        return slots_[p];
    }
    const T& operator[](int i) const { return slots_[physical(i)]; }
    static constexpr std::size_t size() { return N; }
    void fill(const T& v) {
        slots_.fill(v);
        touched_.fill(~uint64_t{0});
    }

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

    // find_first for a match that can only hold where the slot's code is code: the slots with
    // that code are looked up in the ring's code index, and match is asked only of them.
    template <typename Match>
    int find_first_coded(int last, uint64_t code, Match match) {
        static_assert(!std::is_void_v<Coder>, "a coded search needs a ring with a Coder");
        note_touched_codes();
        const Bucket* b = find_bucket(code);
        if (b == nullptr) return -1;
        if (last >= N) last = N - 1;
        int best = -1;
        for (int w = 0; w < kWords; ++w) {
            for (uint64_t bits = b->slots[w]; bits != 0; bits &= bits - 1) {
                const int p = w * 64 + std::countr_zero(bits);
                const int i = index_of(p);
                if (i <= last && (best < 0 || i < best) && match(slots_[p])) best = i;
            }
        }
        return best;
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
    void touch(int p) { touched_[p >> 6] |= uint64_t{1} << (p & 63); }

    // The code index: for each code in use, the slots that hold it. Open addressing over a
    // table well larger than the ring; a code whose slots all left keeps its place until the
    // table is rebuilt from the slots, when it has filled up with such codes.
    static constexpr int kBuckets = static_cast<int>(std::bit_ceil(static_cast<unsigned>(4 * N)));
    struct Bucket {
        uint64_t code = 0;
        bool used = false;
        std::array<uint64_t, kWords> slots{};
    };

    static int home_of(uint64_t code) {
        return static_cast<int>((code * 0x9E3779B97F4A7C15u) >> 40) & (kBuckets - 1);
    }

    const Bucket* find_bucket(uint64_t code) const {
        for (int b = home_of(code);; b = (b + 1) & (kBuckets - 1)) {
            if (!buckets_[b].used) return nullptr;
            if (buckets_[b].code == code) return &buckets_[b];
        }
    }

    Bucket& bucket_for(uint64_t code) {
        for (int b = home_of(code);; b = (b + 1) & (kBuckets - 1)) {
            Bucket& k = buckets_[b];
            if (k.used && k.code == code) return k;
            if (!k.used) {
                k.used = true;
                k.code = code;
                ++buckets_used_;
                return k;
            }
        }
    }

    void note_touched_codes() {
        bool any = false;
        for (int w = 0; w < kWords; ++w) any = any || touched_[w] != 0;
        if (!any) return;
        for (int w = 0; w < kWords; ++w) {
            for (uint64_t bits = touched_[w]; bits != 0; bits &= bits - 1) {
                const int p = w * 64 + std::countr_zero(bits);
                if (p >= N) break;
                const uint64_t code = Coder::code(slots_[p]);
                if (indexed_ && code == codes_[p]) continue;
                if (indexed_) {
                    Bucket& old = bucket_for(codes_[p]);
                    old.slots[p >> 6] &= ~(uint64_t{1} << (p & 63));
                }
                codes_[p] = code;
                if (indexed_) bucket_for(code).slots[p >> 6] |= uint64_t{1} << (p & 63);
            }
            touched_[w] = 0;
        }
        // A first search, or a table half full of codes no slot holds any more: index afresh.
        if (!indexed_ || buckets_used_ > kBuckets / 2) rebuild_index();
    }

    void rebuild_index() {
        buckets_.fill(Bucket{});
        buckets_used_ = 0;
        for (int p = 0; p < N; ++p) bucket_for(codes_[p]).slots[p >> 6] |= uint64_t{1} << (p & 63);
        indexed_ = true;
    }

    // The index that reads slot p: physical() the other way round.
    int index_of(int p) const {
        if (p < First || p > Last) return p;
        const int q = p - First - offset_;
        return First + (q < 0 ? q + kSpan : q);
    }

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
    // Coded rings only: each slot's code, and the slots touched since the codes were noted.
    std::array<uint64_t, std::is_void_v<Coder> ? 0 : N> codes_{};
    std::array<uint64_t, kWords> touched_ = all_touched();
    std::array<Bucket, std::is_void_v<Coder> ? 0 : kBuckets> buckets_{};
    int buckets_used_ = 0;
    bool indexed_ = false;  // codes_ and buckets_ describe every slot not touched since

    static constexpr std::array<uint64_t, kWords> all_touched() {
        std::array<uint64_t, kWords> a{};
        a.fill(~uint64_t{0});
        return a;
    }
};

}  // namespace qeva
