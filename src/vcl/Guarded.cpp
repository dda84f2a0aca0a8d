/*
 * Keeps a QPointer in the raw bytes of an ObjectGuard: the constructors build it in place, the
 * destructor ends it by hand, and the other methods reach it through At.
 */
#include "vcl/Guarded.h"

#include <QPointer>
#include <new>

namespace vcl {

namespace {
using Pointer = QPointer<QObject>;
// A larger QPointer would be built past the end of storage_.
static_assert(sizeof(Pointer) <= 2 * sizeof(void*), "the guard's storage holds one QPointer");
static_assert(alignof(Pointer) <= alignof(void*), "the guard's storage is aligned for one QPointer");

Pointer& At(unsigned char* storage) {
    return *std::launder(reinterpret_cast<Pointer*>(storage));
}
const Pointer& At(const unsigned char* storage) {
    return *std::launder(reinterpret_cast<const Pointer*>(storage));
}
}  // namespace

ObjectGuard::ObjectGuard() noexcept {
    new (storage_) Pointer();
}
ObjectGuard::~ObjectGuard() {
    At(storage_).~Pointer();
}
ObjectGuard::ObjectGuard(const ObjectGuard& other) {
    // These bytes hold no QPointer yet, so one is constructed, not assigned.
    new (storage_) Pointer(At(other.storage_));
}
ObjectGuard& ObjectGuard::operator=(const ObjectGuard& other) {
    At(storage_) = At(other.storage_);
    return *this;
}
void ObjectGuard::Reset(QObject* object) {
    At(storage_) = object;
}
bool ObjectGuard::Alive() const {
    return !At(storage_).isNull();
}

}  // namespace vcl
