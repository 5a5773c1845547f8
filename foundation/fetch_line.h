#pragma once
// Asks the processor to bring the cache line holding an address in, without waiting for it: a
// walk that will touch many lines of cold memory one after another fetches them together first,
// so that their misses overlap. Never faults, whatever the address.

// The empty volatile statement keeps a function that only fetches lines from being dropped by
// the optimiser as one that does nothing.
inline void FetchLine(const void* address)
{
    __builtin_prefetch(address);
    asm volatile("" : : "r"(address));
}
