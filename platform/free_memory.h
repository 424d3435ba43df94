// Giving the heap's free memory back to the system after a large amount of it was freed (the
// oldest lines of a long log leaving its window): the C library otherwise keeps it for the
// process, and the resident size would stay at the highest the program's work took it.
#pragma once

#include <chrono>

namespace platform {

// Returns the free memory at the top and inside the heap to the system where the C library can;
// nothing elsewhere. Costs a walk over the heap (milliseconds): after large frees, not per edit.
void ReturnFreeMemory();
// The same once the program has had delay to finish the work that follows (windows laying out
// a long text); a second call before then starts the wait again. At once without an event loop's
// application.
void ReturnFreeMemoryLater(std::chrono::milliseconds delay);

}  // namespace platform
