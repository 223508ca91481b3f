#pragma once
#include <memory>

#include "settings/oscilloscope.h"

// A model with its defaults loaded, as start-up leaves it.
inline std::unique_ptr<scope::Oscilloscope> Defaulted() {
    auto osc = std::make_unique<scope::Oscilloscope>();
    osc->Param_ALL_Default();
    return osc;
}
