#pragma once
// Sets a flag for the lifetime of the object, however the block is left: the guard of a routine that must not
// start again inside itself (its boxes run nested ticks and activations).

namespace app {

class FlagScope {
public:
    explicit FlagScope(bool& flag) : flag_(flag) { flag_ = true; }
    ~FlagScope() { flag_ = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& flag_;
};

}  // namespace app
