#pragma once
#include <functional>

#include "common/date_text.h"

namespace win {

// The present local time.
common::LocalTime GetLocalTime();

// Tests fix the local time with a source of their own; an empty function restores the system clock.
void SetLocalTimeSourceForTest(std::function<common::LocalTime()> source);

}  // namespace win
