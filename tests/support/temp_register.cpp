#include "temp_register.h"

#ifdef Q_OS_WIN
#include <windows.h>
// After windows.h, which it needs:
#include <sddl.h>
#endif

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "data/schema/register_setup.h"
#include "host_path.h"

namespace {
std::optional<TestServerLogin> ServerFromEnvironment() {
  const QString host = qEnvironmentVariable("TESARO_TEST_SERVER");
  if (host.isEmpty()) return std::nullopt;
  return TestServerLogin{host, qEnvironmentVariable("ISC_USER", QStringLiteral("SYSDBA")),
                         qEnvironmentVariable("ISC_PASSWORD")};
}

// Lets the server, which runs as another user, create the register in `folder`. Under Wine an
// access list that lets everyone in becomes the Unix folder's rights for others.
void LetEveryoneWrite(const QString& folder) {
#ifdef Q_OS_WIN
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (ConvertStringSecurityDescriptorToSecurityDescriptorW(L"D:(A;OICI;FA;;;WD)", SDDL_REVISION_1, &descriptor,
                                                           nullptr)) {
    SetFileSecurityW(QDir::toNativeSeparators(folder).toStdWString().c_str(), DACL_SECURITY_INFORMATION, descriptor);
    LocalFree(descriptor);
  }
#else
  QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                    QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther);
#endif
}

// The file's name as the server (or the embedded engine) is given it.
QString RegisterPathFor(const QString& file, const std::optional<TestServerLogin>& server) {
  if (!server) return file;
  // The server writes the file under its own user.
  LetEveryoneWrite(QFileInfo(file).absolutePath());
  // The Windows tests run under Wine against the host's server on loopback.
  return server->host + u':' + HostPath(file);
}

ConnectionParams ParamsFor(const QString& path, const std::optional<TestServerLogin>& server) {
  ConnectionParams params;
  params.path = path;
  if (server) {
    params.user = server->user;
    params.password = server->password;
  }
  return params;
}
}  // namespace

std::optional<TestServerLogin> LoopbackServer() {
  const QString host = qEnvironmentVariable("TESARO_LOOPBACK_SERVER");
  if (host.isEmpty()) return std::nullopt;
  return TestServerLogin{host, qEnvironmentVariable("TESARO_LOOPBACK_USER", QStringLiteral("SYSDBA")),
                         qEnvironmentVariable("TESARO_LOOPBACK_PASSWORD")};
}

QString LoopbackServerMissingReason() {
  const QString reason = qEnvironmentVariable("TESARO_LOOPBACK_SKIP_REASON");
  if (!reason.isEmpty()) return QStringLiteral("no Firebird server on loopback: ") + reason;
  return QStringLiteral("no Firebird server on loopback: run the tests through scripts/test.sh, which starts "
                        "one, or set TESARO_LOOPBACK_SERVER, TESARO_LOOPBACK_USER and TESARO_LOOPBACK_PASSWORD");
}

TestRegisterLocation TestRegisterIn(const QString& folder, const QString& fileName) {
  const std::optional<TestServerLogin> server = ServerFromEnvironment();
  const QString file = QDir(folder).filePath(fileName);
  return {file, ParamsFor(RegisterPathFor(file, server), server)};
}

TempRegister::TempRegister(const QString& municipality) : TempRegister(municipality, ServerFromEnvironment()) {}

TempRegister::TempRegister(const QString& municipality, const std::optional<TestServerLogin>& server)
    : server_(server), file_(dir_.filePath(QStringLiteral("register.fdb"))), path_(RegisterPathFor(file_, server_)) {
  Database database;
  CreateRegister(database, Params(), municipality);
  database.Detach();
}

TempRegister::~TempRegister() { data_.reset(); }

ConnectionParams TempRegister::Params() const { return ParamsFor(path_, server_); }

TDataModule1& TempRegister::Data() {
  if (!data_) {
    data_ = std::make_unique<TDataModule1>();
    data_->Connect(Params());
  }
  return *data_;
}
