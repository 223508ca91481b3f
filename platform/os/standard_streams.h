#pragma once

namespace os {

// Opens /dev/null on each of the standard descriptors 0, 1 and 2 that the program was started
// without, so that the next file or counter it opens does not become its standard input, output
// or error (every diagnostic and library message would be written into it). The program's first
// step, before it opens anything.
void OpenClosedStandardStreams();

}  // namespace os
