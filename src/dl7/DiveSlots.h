#pragma once
// A table of one entry per dive slot of a DL7 file (50 dives and the surplus slot), each entry made the first
// time it is written: a file of a few dives costs no work or memory for the slots it leaves empty. An entry
// not made reads as a fresh one, exactly as a slot of a fixed table that nothing wrote; once made it keeps
// what was written there until it is written again.
#include <cstddef>
#include <deque>
#include <stdexcept>

namespace dl7 {

template <class T, std::size_t N>
class DiveSlots {
public:
    // The entry of slot `n`, made (with those before it) if it was not; a deque keeps the entries made in place.
    T& operator[](std::size_t n) {
        if (n >= N)
            throw std::out_of_range("dive slot");
        while (made_.size() <= n)
            made_.emplace_back();
        return made_[n];
    }
    const T& operator[](std::size_t n) const {
        static const T kFresh{};
        return n < made_.size() ? made_[n] : kFresh;
    }
    static constexpr std::size_t size() { return N; }
    // The slots made so far, from slot 0.
    std::size_t Made() const { return made_.size(); }
    std::deque<T>& MadeSlots() { return made_; }

private:
    std::deque<T> made_;
};

}  // namespace dl7
