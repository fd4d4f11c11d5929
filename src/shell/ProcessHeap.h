#pragma once

// Reading years of data touches tens of megabytes of fresh heap, and in a small
// page at a time each first touch is a fault: the start would grow with the data.
// Grown in large steps and backed by huge pages where the kernel offers them, the
// heap costs a few faults however much is read.
namespace ProcessHeap {

// Call first thing in main(), before anything is allocated in earnest.
void prepare();

} // namespace ProcessHeap
