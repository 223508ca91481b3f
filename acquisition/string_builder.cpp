#include "acquisition/string_builder.h"

void StringBuilder::AllClear() {
    // Clearing alone would keep the capacity.
    std::string().swap(mBuffer);
}
