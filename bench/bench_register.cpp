// Making or finding the benchmark register.
#include "bench_register.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <cstdlib>

#include "bench_program.h"
#include "data/schema/register_setup.h"
#include "seed_writer.h"

namespace {
// Unset or empty gives 100000; text that is not a number, or a number of zero or less such as
// "-5", prints a warning and also gives 100000.
int CardsWanted() {
  const char* text = std::getenv("TESARO_BENCH_CARDS");
  if (!text || !*text) return 100000;
  bool ok = false;
  const int cards = QString::fromLocal8Bit(text).toInt(&ok);
  if (!ok || cards <= 0) {
    QTextStream(stderr) << "TESARO_BENCH_CARDS must be a positive whole number; using 100000.\n";
    return 100000;
  }
  return cards;
}

ConnectionParams Make() {
  ConnectionParams params;
  // A non-empty TESARO_BENCH_DB is used as it stands; nothing is created or seeded.
  if (const char* path = std::getenv("TESARO_BENCH_DB"); path && *path) {
    params.path = QString::fromLocal8Bit(path);
    // A register on a server ("host:/path") takes the credentials of ISC_USER / ISC_PASSWORD.
    if (const char* user = std::getenv("ISC_USER"); user && *user) params.user = QString::fromLocal8Bit(user);
    // The password is taken even when empty, while the user must be non-empty.
    if (const char* password = std::getenv("ISC_PASSWORD")) params.password = QString::fromLocal8Bit(password);
    QTextStream(stderr) << "Benchmark register: " << params.path << '\n';
    return params;
  }
  // The static folder lives until the program ends and is removed then, together with the register
  // inside it.
  static QTemporaryDir folder;
  params.path = folder.filePath(QStringLiteral("bench.fdb"));
  const int cards = CardsWanted();
  QElapsedTimer timer;
  timer.start();
  Database database;
  CreateRegister(database, params, QStringLiteral("Община Пловдив"));
  SeedRequest request;
  request.cards = cards;
  request.seed = 1;
  const SeedSummary summary = SeedRegister(database, request);
  // Detached so the register is closed before later connections open it.
  database.Detach();
  QTextStream(stderr) << "Benchmark register: " << summary.cards << " cards, " << summary.members
                      << " members, made in " << timer.elapsed() << " ms at " << params.path << '\n';
  return params;
}
}  // namespace

const ConnectionParams& BenchRegister() {
  // The static local is made once, on the first call; later calls return the same parameters.
  static const ConnectionParams params = Make();
  return params;
}

QString BenchRegisterUsage() {
  return QStringLiteral(
      "Register: the one TESARO_BENCH_DB names (\"host:/path\" on a server, with ISC_USER and ISC_PASSWORD), "
      "else one of TESARO_BENCH_CARDS synthetic cards (default 100 000) made for the run and removed after it.");
}

// Uses the folder TESARO_BENCH_SEEDED_DIR names, else a folder of this run; the file is named by
// the card count, so 5000 cards gives seeded-5000.fdb, and an existing file is reused without
// seeding.
QString SeededRegisterFile(int cards) {
  static QTemporaryDir runFolder;
  const char* kept = std::getenv("TESARO_BENCH_SEEDED_DIR");
  const QString folder = kept && *kept ? QString::fromLocal8Bit(kept) : runFolder.path();
  QDir().mkpath(folder);
  const QString path = QDir(folder).filePath(QStringLiteral("seeded-%1.fdb").arg(cards));
  if (QFile::exists(path)) return path;
  const QString making = path + QStringLiteral(".making");
  // A leftover .making file from an earlier run is removed before building again under that name.
  QFile::remove(making);
  RemoveOnInterruption(making);
  QElapsedTimer timer;
  timer.start();
  ConnectionParams params;
  params.path = making;
  Database database;
  CreateRegister(database, params, QStringLiteral("Община Пловдив"));
  SeedRequest request;
  request.cards = cards;
  request.seed = 1;
  SeedRegister(database, request);
  database.Detach();
  // Only a whole register is kept for the next run.
  QFile::rename(making, path);
  ForgetOnInterruption(making);
  QTextStream(stderr) << "Seeded register of " << cards << " cards made in " << timer.elapsed() << " ms at " << path
                      << '\n';
  return path;
}

ConnectionParams FreshCopy(const ConnectionParams& source, const QString& path) {
  // A server register is returned unchanged, with no copy.
  if (IsServerPath(source.path)) return source;
  ConnectionParams copy = source;
  copy.path = path;
  // QFile::copy does not overwrite an existing file, so an old copy is removed first.
  QFile::remove(path);
  if (!QFile::copy(source.path, path)) {
    QTextStream(stderr) << "Cannot copy the register " << source.path << " to " << path << '\n';
    std::exit(1);
  }
  // Owner read and write, so the copy is writable even when the source file is read-only.
  QFile(path).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  return copy;
}
