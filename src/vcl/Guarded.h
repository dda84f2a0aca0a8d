#pragma once
// A pointer to a Qt object that turns null once the object is destroyed, as QPointer does, declared without any
// Qt header: the layer's public headers hold their widgets through it, so a unit that includes them compiles
// without Qt Core. Setting it converts to QObject, which needs the complete class: the layer's own units do that.
#include <cstddef>

class QObject;

namespace vcl {

// Watches one QObject (the untyped half of Guarded).
class ObjectGuard {
public:
    ObjectGuard() noexcept;
    ~ObjectGuard();
    ObjectGuard(const ObjectGuard& other);
    ObjectGuard& operator=(const ObjectGuard& other);
    void Reset(QObject* object);
    // The object set last still lives (false when none was set).
    bool Alive() const;

private:
    alignas(void*) unsigned char storage_[2 * sizeof(void*)];
};

template <class T>
class Guarded {
public:
    Guarded() = default;
    template <class U>
    Guarded(U* object) {  // NOLINT(google-explicit-constructor): stands where a QPointer stood
        *this = object;
    }
    template <class U>
    Guarded& operator=(U* object) {
        raw_ = object;
        guard_.Reset(object);
        return *this;
    }
    Guarded& operator=(std::nullptr_t) {
        clear();
        return *this;
    }
    T* data() const { return guard_.Alive() ? raw_ : nullptr; }
    T* operator->() const { return data(); }
    T& operator*() const { return *data(); }
    operator T*() const { return data(); }  // NOLINT(google-explicit-constructor)
    bool isNull() const { return data() == nullptr; }
    void clear() {
        raw_ = nullptr;
        guard_.Reset(nullptr);
    }

private:
    T* raw_ = nullptr;
    ObjectGuard guard_;
};

}  // namespace vcl
