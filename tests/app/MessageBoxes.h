#pragma once
// The texts of the message boxes shown so far, in the order shown.
#include <string>
#include <vector>

#include "vcl/Modal.h"

inline std::vector<std::string> Boxes() {
    std::vector<std::string> texts;
    for (const auto& r : vcl::modal::Records()) {
        if (r.kind == vcl::ModalKind::MessageBox)
            texts.push_back(r.text);
    }
    return texts;
}
