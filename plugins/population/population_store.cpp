// The store: creating its table, adding and replacing persons in one transaction.
#include "population_store.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstring>

#ifdef _WIN32
#include <windows.h>
// After windows.h, which they need:
#include <sddl.h>

#include <memory>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {
std::string Utf8(std::u16string_view text) {
  // The property names are ASCII.
  return std::string(text.begin(), text.end());
}

// Joins the property names with ", " in kPersInfoProperties order, e.g. "FirstName, MiddleName,
// LastName, …". The lookup's select and the writer's insert both use it, so each value's position
// matches its property index.
std::string ColumnList() {
  std::string columns;
  for (std::u16string_view name : kPersInfoProperties) {
    if (!columns.empty()) columns += ", ";
    columns += Utf8(name);
  }
  return columns;
}

// The store holds personal data: a new file is the owner's only whatever the umask allows (an
// empty file is a new database to SQLite, and its journals take the file's mode). A file that
// is there already keeps its mode.
#ifdef _WIN32
// On Windows the new file is born with an access list that lets in the process's user alone.
std::wstring Wide(const std::string& utf8) {
  // The first call passes no buffer and only returns the length in wide characters. The second
  // call fills a string of that length. The byte count is passed explicitly, so no terminating NUL
  // is converted.
  const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), size);
  return wide;
}

// Builds an SDDL text for a protected DACL ("D:P", which inherits nothing from the folder) with
// one entry that grants full file access (FA) to the process user's SID. It returns empty when the
// token or SID cannot be read.
std::wstring OwnerOnlyDescriptorText() {
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return {};
  DWORD size = 0;
  // This call only asks for the size; it fails and sets size.
  GetTokenInformation(token, TokenUser, nullptr, 0, &size);
  // A size of 0 would allocate nothing, so one byte is taken; the next call then fails and known
  // stays false.
  std::unique_ptr<char[]> buffer(new char[size ? size : 1]);
  const bool known = GetTokenInformation(token, TokenUser, buffer.get(), size, &size);
  CloseHandle(token);
  wchar_t* sid = nullptr;
  if (!known || !ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(buffer.get())->User.Sid, &sid)) return {};
  std::wstring text = L"D:P(A;;FA;;;" + std::wstring(sid) + L")";
  LocalFree(sid);
  return text;
}

void CreatePrivateFile(const std::string& path) {
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  const std::wstring text = OwnerOnlyDescriptorText();
  if (text.empty() ||
      !ConvertStringSecurityDescriptorToSecurityDescriptorW(text.c_str(), SDDL_REVISION_1, &descriptor, nullptr))
    throw PopulationError("Файлът на базата с население " + path +
                          " не може да бъде създаден: правата на потребителя не могат да бъдат прочетени");
  SECURITY_ATTRIBUTES attributes{sizeof(SECURITY_ATTRIBUTES), descriptor, FALSE};
  // CREATE_NEW fails on an existing file, and that case returns quietly below, so an existing
  // store keeps its own access list.
  const HANDLE file = CreateFileW(Wide(path).c_str(), GENERIC_WRITE, 0, &attributes, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  // Read before LocalFree, which could overwrite the thread's last error.
  const DWORD error = GetLastError();
  LocalFree(descriptor);
  if (file == INVALID_HANDLE_VALUE) {
    if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) return;
    throw PopulationError("Файлът на базата с население " + path + " не може да бъде създаден (системна грешка " +
                          std::to_string(error) + ")");
  }
  CloseHandle(file);
}
#else
void CreatePrivateFile(const std::string& path) {
  // O_EXCL refuses an existing path (EEXIST, accepted below), and O_NOFOLLOW refuses a symbolic
  // link as the final component.
  const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, S_IRUSR | S_IWUSR);
  if (descriptor < 0) {
    if (errno == EEXIST) return;
    throw PopulationError("Файлът на базата с население " + path + " не може да бъде създаден: " +
                          std::strerror(errno));
  }
  ::fchmod(descriptor, S_IRUSR | S_IWUSR);
  ::close(descriptor);
}
#endif

// "if not exists" lets an existing store be reopened and added to. "without rowid" keys the rows
// by EGN itself.
std::string CreateTableSql() {
  std::string sql = "create table if not exists PERSONS (EGN text primary key";
  for (std::u16string_view name : kPersInfoProperties) sql += ", " + Utf8(name) + " text";
  return sql + ") without rowid";
}
}  // namespace

std::string PopulationLookupSql() { return "select " + ColumnList() + " from PERSONS where EGN = ?"; }

PopulationWriter::PopulationWriter(const std::string& path) {
  CreatePrivateFile(path);
  // Opened only after CreatePrivateFile, so SQLite finds an empty file and treats it as a new
  // database.
  if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
    Fail("Файлът на базата с население " + path + " не може да се отвори");
  // Another connection's lock is waited on for up to 5000 ms before a statement fails as busy.
  sqlite3_busy_timeout(db_, 5000);
  // UTF-16 text lets the library hand out each value without converting it; it only takes
  // effect on a new file.
  Exec("pragma encoding = 'UTF-16le'");
  Exec(CreateTableSql().c_str());
  if (sqlite3_prepare_v2(db_, "select 1 from PERSONS where EGN = ?", -1, &exists_, nullptr) != SQLITE_OK)
    Fail("Таблицата PERSONS не може да се чете");
  // Binding positions: 1 is EGN, and property p binds at p + 2, e.g. FirstName at 2 and
  // BAddrPopulatedPlace at 30. A row whose EGN is already stored is replaced whole.
  std::string insert = "insert or replace into PERSONS (EGN, " + ColumnList() + ") values (?";
  for (int i = 0; i < kPersInfoPropertyCount; ++i) insert += ", ?";
  insert += ")";
  if (sqlite3_prepare_v2(db_, insert.c_str(), -1, &insert_, nullptr) != SQLITE_OK)
    Fail("Таблицата PERSONS не може да се пише (друга ли е структурата ѝ?)");
  // Every Write goes into this transaction; nothing reaches the file until Commit.
  Exec("begin");
  inTransaction_ = true;
}

PopulationWriter::~PopulationWriter() {
  // Writes made since the last Commit, e.g. before an exception, are discarded here.
  if (inTransaction_) sqlite3_exec(db_, "rollback", nullptr, nullptr, nullptr);
  sqlite3_finalize(exists_);
  sqlite3_finalize(insert_);
  sqlite3_close(db_);
}

void PopulationWriter::Exec(const char* sql) {
  char* message = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
    const std::string text = message ? message : "";
    sqlite3_free(message);
    Fail(text);
  }
}

void PopulationWriter::Fail(const std::string& what) {
  std::string message = what;
  // Adds SQLite's own message when the connection holds an error; the function never returns.
  if (db_ && sqlite3_errcode(db_) != SQLITE_OK) message += ": " + std::string(sqlite3_errmsg(db_));
  throw PopulationError(message);
}

bool PopulationWriter::Write(const PopulationRecord& record) {
  // The existence check runs before the insert, because afterwards the EGN would always be found.
  sqlite3_reset(exists_);
  // SQLITE_TRANSIENT makes SQLite copy the bytes, so the record need not outlive the step.
  sqlite3_bind_text(exists_, 1, record.egn.data(), static_cast<int>(record.egn.size()), SQLITE_TRANSIENT);
  const bool known = sqlite3_step(exists_) == SQLITE_ROW;
  sqlite3_reset(exists_);

  sqlite3_reset(insert_);
  sqlite3_bind_text(insert_, 1, record.egn.data(), static_cast<int>(record.egn.size()), SQLITE_TRANSIENT);
  for (int i = 0; i < kPersInfoPropertyCount; ++i) {
    const std::string& value = record.values[i];
    // An empty value is stored as NULL, not as empty text.
    if (value.empty())
      sqlite3_bind_null(insert_, i + 2);
    else
      sqlite3_bind_text(insert_, i + 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
  }
  if (sqlite3_step(insert_) != SQLITE_DONE) Fail("Лицето с ЕГН " + record.egn + " не е записано");
  sqlite3_reset(insert_);
  // False means the EGN was already stored, and ImportPopulationCsv counts it as replaced.
  return !known;
}

void PopulationWriter::Commit() {
  // A new transaction begins right away, so later Writes and the destructor's rollback still find
  // one open.
  Exec("commit");
  Exec("begin");
}
