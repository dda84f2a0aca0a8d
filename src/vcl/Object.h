#pragma once
// The root of the layer's classes: the `Sender` of every event, and what a dialog script step receives.

namespace vcl {

class TObject {
public:
    virtual ~TObject() = default;
    // Runs before the object is freed by Free or a deferred release, while derived members still exist
    // (a form fires OnDestroy here).
    virtual void BeforeDestruction() {}
};

// The classic Free: BeforeDestruction, then delete.
inline void Free(TObject* object) {
    if (!object)
        return;
    object->BeforeDestruction();
    delete object;
}

}  // namespace vcl
