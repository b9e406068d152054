#include "bench_program.h"

#include <benchmark/benchmark.h>
#include <pthread.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTextStream>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <thread>

namespace {
std::mutex pathsMutex;
std::string runFolder;
std::set<std::string> outsidePaths;  // removed on interruption only

void RemoveEverything() {
  std::error_code ignored;
  for (const std::string& path : outsidePaths) std::filesystem::remove_all(path, ignored);
  if (!runFolder.empty()) std::filesystem::remove_all(runFolder, ignored);
}

// Removes the run's folder when the program ends normally (also through std::exit).
struct RunFolderRemover {
  ~RunFolderRemover() {
    std::lock_guard lock(pathsMutex);
    std::error_code ignored;
    if (!runFolder.empty()) std::filesystem::remove_all(runFolder, ignored);
  }
};

// SIGINT and SIGTERM are blocked in every thread and taken here, where removing files is safe;
// then the signal ends the program as it would have without the watch. Blocked everywhere, they
// also never reach the handlers the embedded database installs for them, which shut its
// attachments down under the running benchmark (which then failed on the closed connection and
// aborted, leaving its registers behind).
void WatchInterruptions(sigset_t watched) {
  int number = 0;
  if (sigwait(&watched, &number) != 0) return;
  {
    std::lock_guard lock(pathsMutex);
    RemoveEverything();
  }
  const char note[] = "\nbenchmark interrupted: its temporary files were removed\n";
  [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, note, sizeof note - 1);
  std::signal(number, SIG_DFL);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, number);
  pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
  raise(number);
  std::_Exit(128 + number);
}
}  // namespace

bool StartBenchmarkProgram(int argc, char** argv, const QString& usage, BenchOptions options) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      QTextStream(stdout) << usage << "\nExits with 1 when a goal is missed, and says which.\n";
      if (options == BenchOptions::WithLibraryOptions) {
        QTextStream(stdout) << "\nOptions of the benchmark library (five interleaved repeats unless given):\n";
        benchmark::PrintDefaultHelp();
      }
      return false;
    }
  }
  sigset_t watched;
  sigemptyset(&watched);
  sigaddset(&watched, SIGINT);
  sigaddset(&watched, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &watched, nullptr);
  std::thread(WatchInterruptions, watched).detach();

  QByteArray pattern = QFile::encodeName(QDir::temp().filePath(QStringLiteral("tesaro-bench-XXXXXX")));
  if (!mkdtemp(pattern.data())) {
    QTextStream(stderr) << "Cannot make the benchmark's folder in " << QDir::tempPath() << ": " << std::strerror(errno)
                        << '\n';
    std::exit(1);
  }
  {
    std::lock_guard lock(pathsMutex);
    runFolder = pattern.toStdString();
  }
  static RunFolderRemover remover;
  // No other thread reads the environment yet but the watch, which does not.
  setenv("TMPDIR", pattern.constData(), 1);
  return true;
}

void RemoveOnInterruption(const QString& path) {
  std::lock_guard lock(pathsMutex);
  outsidePaths.insert(QFile::encodeName(path).toStdString());
}

void ForgetOnInterruption(const QString& path) {
  std::lock_guard lock(pathsMutex);
  outsidePaths.erase(QFile::encodeName(path).toStdString());
}
