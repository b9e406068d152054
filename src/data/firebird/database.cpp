#include "data/firebird/database.h"


#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <QTextStream>
#include <exception>
#include <system_error>
#include <thread>

#include "data/firebird/cp1251.h"
#include "data/firebird/fb_api.h"
#include "data/firebird/server_needed.h"
#include "data/firebird/statement.h"

using namespace Firebird;

namespace {
constexpr int kDialect = 1;

// Connection parameters shared by attach and create.
IXpbBuilder* MakeDpb(ThrowStatusWrapper* s, const ConnectionParams& params) {
  IXpbBuilder* dpb = fbapi::Util()->getXpbBuilder(s, IXpbBuilder::DPB, nullptr, 0);
  dpb->insertString(s, isc_dpb_user_name, EncodeCp1251(params.user).constData());
  dpb->insertString(s, isc_dpb_password, EncodeCp1251(params.password).constData());
  dpb->insertString(s, isc_dpb_lc_ctype, "WIN1251");
  dpb->insertInt(s, isc_dpb_sql_dialect, kDialect);
  if (!params.role.isEmpty()) dpb->insertString(s, isc_dpb_sql_role_name, EncodeCp1251(params.role).constData());
  return dpb;
}

constexpr int kEngineDefaultCachePages = 2048;

// The page size written in a database file's header page (a 16-bit number after the 16 bytes
// every page starts with); 0 when the file cannot be read or holds no usable size.
int HeaderPageSize(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return 0;
  const QByteArray header = file.read(18);
  if (header.size() < 18) return 0;
  const int size = static_cast<unsigned char>(header[16]) | (static_cast<unsigned char>(header[17]) << 8);
  const bool powerOfTwo = size >= 1024 && size <= 32768 && (size & (size - 1)) == 0;
  return powerOfTwo ? size : 0;
}
}  // namespace

int PageCachePagesFor(const QString& path, int limitMb) {
  if (IsServerPath(path) || limitMb <= 0) return 0;
  const int pageSize = HeaderPageSize(path);
  if (pageSize == 0) return 0;
  const qint64 pages = QFileInfo(path).size() / pageSize;
  const qint64 limit = static_cast<qint64>(limitMb) * 1024 * 1024 / pageSize;
  const qint64 wanted = std::min(pages + pages / 4, limit);
  return wanted > kEngineDefaultCachePages ? static_cast<int>(wanted) : 0;
}

namespace {
enum class CacheSize { kAsk, kWriteIntoHeader };

// A connection to `path`; with `cachePages` it asks for that page cache, or writes that size
// into the register's header (the engine then gives every later opening that cache).
IAttachment* AttachFile(const QByteArray& path, const ConnectionParams& params, int cachePages, CacheSize how) {
  return fbapi::Call([&](ThrowStatusWrapper* s) {
    IXpbBuilder* dpb = MakeDpb(s, params);
    try {
      if (cachePages > 0)
        dpb->insertInt(s, how == CacheSize::kAsk ? isc_dpb_num_buffers : isc_dpb_set_page_buffers, cachePages);
      IAttachment* a =
          fbapi::Provider()->attachDatabase(s, path.constData(), dpb->getBufferLength(s), dpb->getBuffer(s));
      dpb->dispose();
      return a;
    } catch (...) {
      dpb->dispose();
      throw;
    }
  });
}

// Within a quarter of each other: a cache that size serves the register as well.
bool CloseTo(int pages, int wanted) { return pages * 5 >= wanted * 4 && pages * 4 <= wanted * 5; }

int CachePagesOf(IAttachment* attachment) {
  const unsigned char items[] = {isc_info_num_buffers, isc_info_end};
  unsigned char answer[16] = {};
  fbapi::Call([&](ThrowStatusWrapper* s) { attachment->getInfo(s, sizeof items, items, sizeof answer, answer); });
  if (answer[0] != isc_info_num_buffers) return 0;
  // The item, a 2-byte length, then the number: all little-endian.
  const int length = std::min(answer[1] | (answer[2] << 8), 4);
  int pages = 0;
  for (int i = 0; i < length; ++i) pages |= answer[3 + i] << (8 * i);
  return pages;
}

void DetachQuietly(IAttachment* attachment) {
  try {
    fbapi::Call([&](ThrowStatusWrapper* s) { attachment->detach(s); });
  } catch (const DbError&) {
    // A connection being let go of (a second one opened only to size the cache, or one
    // replaced by a new opening): its close has nothing the clerk's work depends on.
  }
}

// The connection to the register; one on this machine with the page cache it needs.
IAttachment* OpenRegister(const ConnectionParams& params) {
  const QByteArray path = QFile::encodeName(params.path);
  const int cachePages = PageCachePagesFor(params.path, params.pageCacheLimitMb);
  IAttachment* attachment = AttachFile(path, params, cachePages, CacheSize::kAsk);
  if (cachePages == 0) return attachment;
  try {
    if (CloseTo(CachePagesOf(attachment), cachePages)) return attachment;
  } catch (const DbError&) {
    return attachment;  // the cache cannot be asked about: it stays as the engine made it
  }
  // The engine this program runs with does not take the cache size a connection asks for:
  // it sizes a register's cache from the register's header page alone (where gfix -buffers
  // writes it). So the size is written there through a second connection, and the register
  // is opened again with that cache. This happens only when the register has outgrown its
  // cache (or the limit changed). An account that may not change the header keeps the
  // connection it has, with the engine's default cache: everything works as before, a large
  // register only reads its pages from disk more often.
  try {
    DetachQuietly(AttachFile(path, params, cachePages, CacheSize::kWriteIntoHeader));
  } catch (const DbError&) {
    return attachment;
  }
  DetachQuietly(attachment);
  return AttachFile(path, params, cachePages, CacheSize::kAsk);
}
}  // namespace

bool IsServerPath(const QString& path) {
  const qsizetype colon = path.indexOf(u':');
  return colon > 1 && !path.startsWith(u'/');
}

Database::Database() : transaction_(*this) {}

Database::~Database() {
  DropPendingAttach();
  try {
    Detach();
  } catch (const DbError& error) {
    QTextStream(stderr) << "Базата данни не можа да бъде затворена: " << error.Message() << '\n';
  }
}

IAttachment* Database::Handle() const {
  if (!attachment_) throw DbError(QStringLiteral("Няма връзка с базата данни."));
  return attachment_;
}

// An opening of the register begun on a thread of its own: the thread writes only the
// connection or the error, and whoever joins it reads them.
struct Database::PendingOpening {
  ConnectionParams params;
  IAttachment* attachment = nullptr;
  std::exception_ptr error;
  std::thread thread;
};

void Database::BeginAttach(const ConnectionParams& params) {
  DropPendingAttach();
  if (!ServerNeededProblem(params.path).isEmpty()) return;  // Attach says why
  // The client's first use prepares the process's environment (fbapi::PrepareEnvironment);
  // that happens here, before the thread: a variable set while the window's thread reads
  // another can crash the program.
  fbapi::Master();
  pending_ = std::make_unique<PendingOpening>();
  pending_->params = params;
  // A thread joined, not a std::future: built by the Windows toolchain, waiting on a future
  // whose value another thread set crashed (a call at address 0, seen under Wine).
  PendingOpening* opening = pending_.get();
  try {
    opening->thread = std::thread([opening] {
      try {
        opening->attachment = OpenRegister(opening->params);
      } catch (...) {
        opening->error = std::current_exception();
      }
    });
  } catch (const std::system_error&) {
    pending_.reset();  // no thread to be had: Attach opens the register itself
  }
}

IAttachment* Database::TakePendingAttach() {
  const std::unique_ptr<PendingOpening> opening = std::move(pending_);
  opening->thread.join();
  if (opening->error) std::rethrow_exception(opening->error);
  return opening->attachment;
}

void Database::DropPendingAttach() {
  if (!pending_) return;
  try {
    DetachQuietly(TakePendingAttach());
  } catch (...) {
    // An opening nobody waits for any more: its failure tells nobody anything.
  }
}

void Database::Attach(const ConnectionParams& params) {
  if (const QString problem = ServerNeededProblem(params.path); !problem.isEmpty()) throw DbError(problem);
  if (attachment_) Detach();
  if (pending_ && pending_->params == params) {
    attachment_ = TakePendingAttach();  // the opening's error, when it failed, is thrown here
  } else {
    DropPendingAttach();
    attachment_ = OpenRegister(params);
  }
  params_ = params;
}

int Database::CachePages() const { return CachePagesOf(Handle()); }

void MakeRegisterFilePrivate(const QString& path) {
  // A file system without permissions has nothing to narrow.
  if (!IsServerPath(path)) QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void Database::Create(const ConnectionParams& params, int pageSize) {
  if (const QString problem = ServerNeededProblem(params.path); !problem.isEmpty()) throw DbError(problem);
  if (attachment_) Detach();
  const QByteArray path = QFile::encodeName(params.path);
  attachment_ = fbapi::Call([&](ThrowStatusWrapper* s) {
    IXpbBuilder* dpb = MakeDpb(s, params);
    dpb->insertInt(s, isc_dpb_page_size, pageSize);
    dpb->insertString(s, isc_dpb_set_db_charset, "WIN1251");
    IAttachment* a = fbapi::Provider()->createDatabase(s, path.constData(), dpb->getBufferLength(s), dpb->getBuffer(s));
    dpb->dispose();
    return a;
  });
  params_ = params;
  MakeRegisterFilePrivate(params.path);
}

void Database::ReleaseStatements() {
  for (Statement* statement : statements_) statement->ReleaseHandles();
}

void Database::Detach() {
  if (!attachment_) return;
  transaction_.Commit();
  ReleaseStatements();
  fbapi::Call([&](ThrowStatusWrapper* s) { attachment_->detach(s); });
  attachment_ = nullptr;
}

void Database::Drop() {
  if (!attachment_) return;
  transaction_.Rollback();
  ReleaseStatements();
  fbapi::Call([&](ThrowStatusWrapper* s) { attachment_->dropDatabase(s); });
  attachment_ = nullptr;
}

void Database::ExecuteImmediate(const QString& sql) {
  const QByteArray text = EncodeCp1251(sql);
  ITransaction* tra = transaction_.Handle();
  fbapi::Call([&](ThrowStatusWrapper* s) {
    attachment_->execute(s, tra, static_cast<unsigned>(text.size()), text.constData(), kDialect, nullptr, nullptr,
                         nullptr, nullptr);
  });
}
