#pragma once
// Counts the heap allocations made on the thread that calls startCounting (the game's main
// thread): malloc and its relatives are replaced in this program by counting forwarders to the C
// library, so what Bullet, Recast or the standard library allocate counts as well as `new`.

#include <cstdint>

namespace duvuzev::bench {

void startCounting();  // the calling thread's allocations count from now on
void stopCounting();
uint64_t allocationCount();  // since the program began (counting threads only)

}  // namespace duvuzev::bench
