// The bare limit every list benchmark compares with: the same statement prepared in
// dialect 1 and fetched with the bare Firebird client API into one buffer, nothing decoded
// or kept; and a console reporter that keeps each benchmark's repeats for the ratios.
#pragma once

#include <benchmark/benchmark.h>
#include <firebird/Interface.h>

#include <QString>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "bench_register.h"
#include "data/firebird/cp1251.h"

class BareList {
 public:
  explicit BareList(const QString& statement) : BareList(statement, BenchRegister()) {}
  // On another register (a fresh copy of the benchmark register).
  BareList(const QString& statement, const ConnectionParams& params)
      : master_(Firebird::fb_get_master_interface()), status_(master_->getStatus()) {
    using namespace Firebird;
    const QByteArray path = params.path.toLocal8Bit();
    IXpbBuilder* dpb = master_->getUtilInterface()->getXpbBuilder(&status_, IXpbBuilder::DPB, nullptr, 0);
    dpb->insertString(&status_, isc_dpb_user_name, params.user.toUtf8().constData());
    dpb->insertString(&status_, isc_dpb_password, params.password.toUtf8().constData());
    dpb->insertString(&status_, isc_dpb_lc_ctype, "WIN1251");
    dpb->insertInt(&status_, isc_dpb_sql_dialect, 1);
    attachment_ = master_->getDispatcher()->attachDatabase(&status_, path.constData(), dpb->getBufferLength(&status_),
                                                           dpb->getBuffer(&status_));
    dpb->dispose();
    transaction_ = attachment_->startTransaction(&status_, 0, nullptr);
    const QByteArray sql = EncodeCp1251(statement);
    statement_ =
        attachment_->prepare(&status_, transaction_, 0, sql.constData(), 1, IStatement::PREPARE_PREFETCH_METADATA);
    meta_ = statement_->getOutputMetadata(&status_);
    buffer_.resize(meta_->getMessageLength(&status_));
  }
  ~BareList() {
    meta_->release();
    statement_->free(&status_);
    transaction_->commit(&status_);
    attachment_->detach(&status_);
    status_.dispose();
  }

  // Fetches every row, handing each row's message to `row`; the columns are in Metadata().
  template <typename RowFunction>
  int FetchEach(RowFunction&& row) {
    Firebird::IResultSet* cursor = statement_->openCursor(&status_, transaction_, nullptr, nullptr, meta_, 0);
    int rows = 0;
    while (cursor->fetchNext(&status_, buffer_.data()) == Firebird::IStatus::RESULT_OK) {
      row(buffer_.data());
      ++rows;
    }
    cursor->close(&status_);
    return rows;
  }
  Firebird::IMessageMetadata* Metadata() { return meta_; }
  Firebird::ThrowStatusWrapper& Status() { return status_; }

  int FetchAll() {
    Firebird::IResultSet* cursor = statement_->openCursor(&status_, transaction_, nullptr, nullptr, meta_, 0);
    int rows = 0;
    while (cursor->fetchNext(&status_, buffer_.data()) == Firebird::IStatus::RESULT_OK) ++rows;
    cursor->close(&status_);
    benchmark::DoNotOptimize(buffer_.data());
    return rows;
  }

 private:
  Firebird::IMaster* master_;
  Firebird::ThrowStatusWrapper status_;
  Firebird::IAttachment* attachment_ = nullptr;
  Firebird::ITransaction* transaction_ = nullptr;
  Firebird::IStatement* statement_ = nullptr;
  Firebird::IMessageMetadata* meta_ = nullptr;
  std::vector<unsigned char> buffer_;
};

// Keeps every repeat's real time of each benchmark so the ratios can be printed at the end;
// shows a benchmark's summary (mean, median, spread) rather than each repeat when it repeats.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  explicit RatioReporter(OutputOptions options) : ConsoleReporter(options) {}
  void ReportRuns(const std::vector<Run>& runs) override;
  std::map<std::string, std::vector<double>> repeats;  // milliseconds, in the order run
  std::set<std::string> failed;                        // benchmarks that stopped with an error
};

// benchmark::Initialize with five repeats of every benchmark, interleaved at random with the
// other benchmarks' repeats, unless the command line asks otherwise: each ratio then pairs runs
// made under the same conditions. False (after saying why) on an unknown argument.
// Benchmarks run this way give a fixed Iterations(n): with the repeats interleaved the library
// estimates a minimum time's iteration count again in every repeat, and aborts the run when two
// repeats came out with different counts (as they do on a busy machine).
bool InitializeRepeated(int argc, char** argv);

// Runs the bare fetch of `statement` as a benchmark, skipping with the server's text on failure.
void RunBareBenchmark(benchmark::State& state, const QString& statement);

// The whole main() of a benchmark program that compares `wrapped` with `bare`: answers --help
// with `usage`, prepares the register, runs the benchmarks, prints the ratio and the peak
// memory. Returns the exit code: 1 when the goal was missed or a benchmark did not run.
int RunRatioBenchmarks(int argc, char** argv, const QString& usage, const QString& what, const std::string& wrapped,
                       const std::string& bare, double goal = 1.5);

// Prints "<what>: X ms against the limit Y ms, ratio R (lowest–highest of N repeats)" for the
// two named benchmarks, the ratio being the median of the repeats' ratios (repeat i of one
// against repeat i of the other), and "TABLE" lines that scripts/bench.sh gathers into its
// table: the ratio, and the first one's time. True when the ratio meets the goal; false when
// it does not or either benchmark failed (said as "NOT met" too). A benchmark the command line
// left out (--benchmark_filter) leaves the ratio unmeasured, which misses no goal.
bool PrintRatio(const RatioReporter& reporter, const QString& what, const std::string& wrapped, const std::string& bare,
                double goal = 1.5);

// Prints a "TABLE" line for scripts/bench.sh: a figure that is not a ratio (a time, memory).
void PrintTableFigure(const QString& what, const QString& figure);

// The same for repeats timed by the benchmark itself (milliseconds, repeat i of one run close to
// repeat i of the other).
bool PrintRatio(const QString& what, const std::vector<double>& wrapped, const std::vector<double>& bare, double goal);

// Prints "<what>: goal NOT met" unless met, so that scripts/bench.sh lists it; returns `met`.
bool ReportGoal(bool met, const QString& what);

// The median of the values and "median (lowest–highest)" with the unit.
double Median(std::vector<double> values);
QString WithSpread(const std::vector<double>& values, int decimals, const QString& unit);
