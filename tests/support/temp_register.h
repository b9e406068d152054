// Test fixture: a fresh register made from the project's own schema and code lists in a
// temporary folder, removed afterwards; embedded, or on a Firebird server when one is given.
#pragma once

#include <QTemporaryDir>
#include <memory>
#include <optional>

#include "data/data_module.h"
#include "data/firebird/database.h"

// A Firebird server the fixture creates its register on, and the credentials for it.
struct TestServerLogin {
  QString host;
  QString user;
  QString password;
};

// The loopback server scripts/test.sh starts for the tests of several workstations
// (TESARO_LOOPBACK_SERVER, _USER, _PASSWORD); nothing when none was started.
std::optional<TestServerLogin> LoopbackServer();
// Why there is no loopback server, for a test that skips.
QString LoopbackServerMissingReason();

// A register a test makes itself in `folder`: its file as this process sees it, and how to
// connect to it (embedded, or through the server TESARO_TEST_SERVER names).
struct TestRegisterLocation {
  QString file;
  ConnectionParams params;
};
TestRegisterLocation TestRegisterIn(const QString& folder, const QString& fileName);

class TempRegister {
 public:
  // Embedded, unless TESARO_TEST_SERVER names a host (credentials ISC_USER, ISC_PASSWORD).
  explicit TempRegister(const QString& municipality = QStringLiteral("Община Тестова"));
  TempRegister(const QString& municipality, const std::optional<TestServerLogin>& server);
  ~TempRegister();

  ConnectionParams Params() const;
  // The register's file as this process sees it (Params().path names it for the server).
  QString File() const { return file_; }
  // A data module connected to the register (created on first use).
  TDataModule1& Data();

 private:
  QTemporaryDir dir_;
  std::optional<TestServerLogin> server_;
  QString file_;
  QString path_;
  std::unique_ptr<TDataModule1> data_;
};

// A fixture's writing that must not commit by itself: commits retaining what runs (or starts a
// transaction), as a command's write scope begins, and leaves the commit to the test.
inline void BeginTestWrite(TDataModule1& data) {
  if (data.Tr().IsActive())
    data.Tr().CommitRetaining();
  else
    data.Tr().Start();
}
