#include "shell/HeapPolicy.h"

#include <cstdlib>  // tells __GLIBC__

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void KeepLargeBlocksApart() {
#if defined(__GLIBC__)
    // Setting it also stops glibc moving it (and the trim threshold) on its own.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}
