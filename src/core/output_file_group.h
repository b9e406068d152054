// Several output files of one command that replace their targets together: every file is
// written whole first, and only then are the targets replaced. When any file fails, none is
// replaced and the error names the file that failed.
#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "core/output_file.h"

class OutputFileGroup {
 public:
  // An output file of the group, to be written through as any OutputFile; FileWriteError as
  // OutputFile's constructor. The group owns it; committing it alone defeats the group.
  OutputFile& Add(const QString& target, OutputPermissions permissions = OutputPermissions::PersonalData);

  // Seals every file (its data on the disk, its rights set), then renames each over its target.
  // FileWriteError naming the file that failed; a failure while sealing leaves every target
  // as it was, and the temporary files are removed with the group.
  //
  // A group of renames is not one atomic step: every file is whole and on the disk before the
  // first rename, so what is left to fail is a rename itself, which fails only when the
  // folder is taken away or its rights change in between. The files that were renamed before
  // such a failure are then the new ones; the error names the file that was not replaced.
  void Commit();

 private:
  std::vector<std::unique_ptr<OutputFile>> files_;
};
