// Where adoption and restore build a register on this machine: in a private temporary folder
// beside its final path (".tesaro-admin-<mark>-XXXXXX", see admin_temporaries.h), moved to the
// final path only once it is complete. A command killed half way leaves no register at the final
// path that opens as if whole and blocks the next run; the folder it leaves is removed by the
// next command. A register on a server is built at its final path: the server's files are not
// this machine's to move.
#pragma once

#include <QTemporaryDir>
#include <memory>

#include "data/firebird/database.h"

class RegisterBuildSite {
 public:
  // Removes the stale temporaries of killed commands beside `finalParams`' file first. Throws
  // AppError when no temporary folder can be made there.
  explicit RegisterBuildSite(const ConnectionParams& finalParams);

  // Where the register is built: a file in the temporary folder, or the final path on a server.
  const ConnectionParams& Params() const { return building_; }
  // Whether the register has been moved to its final path.
  bool Moved() const { return moved_; }

  // Moves the complete register (closed, its file private) to the final path, never over a file
  // that has appeared there meanwhile: that is an AppError naming the path.
  void MoveIntoPlace();

 private:
  ConnectionParams final_;
  ConnectionParams building_;
  std::unique_ptr<QTemporaryDir> folder_;  // removed with what is left in it
  bool moved_ = false;
};
