/*
 * Holds each file behind a unique_ptr so Add's references survive growth; Commit seals all, then
 * replaces all.
 */
#include "core/output_file_group.h"

OutputFile& OutputFileGroup::Add(const QString& target, OutputPermissions permissions) {
  files_.push_back(std::make_unique<OutputFile>(target, permissions));
  return *files_.back();
}

void OutputFileGroup::Commit() {
  for (const auto& file : files_) file->Seal();
  for (const auto& file : files_) file->Replace();
}
