// What every benchmark program does first: answers --help before any work, and keeps everything
// it writes (registers, copies, exports, the scratch files of the writers and of the database)
// in one folder of the run that goes away however the run ends, interrupted or not.
#pragma once

#include <QString>

// Call first in main(), before any thread starts. With --help or -h prints `usage` (what the
// benchmark measures, its goal and its own options) and returns false: main returns 0 without
// having made anything; the benchmark library's options are listed too unless OwnOptionsOnly.
// Otherwise makes the run's folder in the temporary folder and points
// TMPDIR at it, so that every temporary file of the process lands there; removes it when the
// program ends and when SIGINT or SIGTERM stops it (which then ends the program as the signal
// would), and returns true.
enum class BenchOptions { WithLibraryOptions, OwnOptionsOnly };
bool StartBenchmarkProgram(int argc, char** argv, const QString& usage,
                           BenchOptions options = BenchOptions::WithLibraryOptions);

// A file outside the run's folder (a register being seeded into a folder kept for later runs)
// that an interruption removes too, until ForgetOnInterruption says it is whole.
void RemoveOnInterruption(const QString& path);
void ForgetOnInterruption(const QString& path);
