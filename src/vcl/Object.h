#pragma once
// The root of the layer's classes: the `Sender` of every event, and what a dialog script step receives.

namespace vcl {

class TObject {
public:
    virtual ~TObject() = default;
};

}  // namespace vcl
