// Reading the resident memory of the process.
#include "bench_memory.h"

#include <malloc.h>

#include <fstream>
#include <string>

namespace {
// Finds the line that begins with the field name and a colon in /proc/self/status and parses the
// number after it, whose unit is kB; it returns -1 when no such line is found.
long StatusKb(const char* field) {
  std::ifstream status("/proc/self/status");
  const std::string name = std::string(field) + ':';
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(name, 0) == 0) return std::stol(line.substr(name.size()));
  return -1;
}
}  // namespace

long PeakResidentKb() { return StatusKb("VmHWM"); }

long ResidentKb() { return StatusKb("VmRSS"); }

bool RestartPeakResident() {
  // Returns freed heap to the system first, so the peak starts again from a lower resident figure.
  malloc_trim(0);
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";  // resets VmHWM to VmRSS
  clear.flush();
  // False when the write was refused.
  return clear.good();
}
