#pragma once

namespace os {

// A failed write never ends the program: from now on a write into a pipe whose reader has gone
// (standard error into a log collector that ended) and a write past the file-size limit (ulimit -f)
// only fail, with EPIPE and EFBIG, in every thread and library, and are told as any failed write.
// Programs started from here still begin with the default actions. A signal that the program was
// started with ignored stays so.
void SurviveFailedWrites();

}  // namespace os
