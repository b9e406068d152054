// The process's resident memory and its peak, as the benchmarks report them.
#pragma once

// VmHWM from /proc/self/status in kB; -1 when it cannot be read.
long PeakResidentKb();

// VmRSS from /proc/self/status in kB; -1 when it cannot be read.
long ResidentKb();

// Returns the heap's free memory to the system and sets the peak back to the memory resident
// now, so that the peak afterwards shows what one piece of work needed above it. False when
// the system does not allow the peak to be reset.
bool RestartPeakResident();
