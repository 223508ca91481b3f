#pragma once
#include <cstdio>

#include "tests/support/seams.h"
#include "valuelib/binding/mervic_binding.h"

// Loads the companion library at the first call: it lies beside the program, not beside the
// benchmarks, and stays loaded once it is. Answers whether it is loaded; says so on standard
// error once when it cannot be.
inline bool LoadCompanionLibrary() {
    static const bool loaded = [] {
        const testsupport::SpecialFolders beside_program(BRIVANE_BIN_DIR, "", "");
        const bool done = mervic::Load() == mervic::LoadResult::Loaded;
        if (!done) std::fprintf(stderr, "libmervic.so not loaded\n");
        return done;
    }();
    return loaded;
}
