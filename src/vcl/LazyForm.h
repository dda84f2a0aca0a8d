#pragma once
// A window the program reaches by a global name and builds the first time the name is used. A program has many
// windows, most shown late or never; building each of them at start would be most of the start's cost.
//
// The name reads as a pointer: `->`, `*` and the conversion to a pointer build the window when it is due and not
// built yet; testing it (`if (Form)`, `!Form`, `Form == nullptr`) and comparing it with a pointer never build it.
// While its constructor runs the name reads as null, as a pointer assigned after construction does.
#include <cstddef>

namespace vcl {

template <class T>
class LazyForm {
public:
    using Maker = void (*)(LazyForm&);

    LazyForm() = default;
    LazyForm(const LazyForm&) = delete;
    LazyForm& operator=(const LazyForm&) = delete;

    // The window, built now if it is due.
    T* Get() {
        if (!form_ && make_ && !making_) {
            making_ = true;
            make_(*this);
            making_ = false;
        }
        return form_;
    }
    // The window if it is built; never builds it.
    T* IfBuilt() const { return form_; }
    // Makes the window due: its first use builds it with `make`, which sets it. Null: not due any more.
    void BuildOnFirstUse(Maker make) { make_ = make; }
    bool Due() const { return !form_ && make_; }

    // A window set by hand; null forgets the window and its being due.
    LazyForm& operator=(T* form) {
        form_ = form;
        if (!form)
            make_ = nullptr;
        return *this;
    }
    LazyForm& operator=(std::nullptr_t) { return *this = static_cast<T*>(nullptr); }

    operator T*() { return Get(); }
    T* operator->() { return Get(); }
    T& operator*() { return *Get(); }

    // True when the window is built or due. The non-const form keeps the conversion to a pointer, which builds,
    // out of tests of a name that is not const.
    explicit operator bool() const { return form_ || (make_ && !making_); }
    explicit operator bool() { return static_cast<const LazyForm&>(*this).operator bool(); }
    bool operator!() const { return !static_cast<bool>(*this); }
    friend bool operator==(const LazyForm& a, std::nullptr_t) { return !a; }
    // U may be const: the pointer compared as it is written, so that the conversion of the name to a pointer
    // never competes with this comparison.
    template <class U>
    friend bool operator==(const LazyForm& a, U* b) {
        return a.form_ == b;
    }

private:
    T* form_ = nullptr;
    Maker make_ = nullptr;
    bool making_ = false;
};

}  // namespace vcl
