// How the C library's heap serves the game over a long session.
#pragma once

// Blocks from 128 KiB up (a new game's model and pose data, a few a game) are mapped on their own
// and given back to the system when freed. By default glibc raises that threshold as such blocks
// are freed, so every later game carved them from the main heap, and the holes left between the
// driver's small blocks grew it by about 0.2 MiB a minute (docs/performance.md). Called once the
// first world is built: the start's own short-lived large blocks are cheaper from the main heap.
void KeepLargeBlocksApart();
