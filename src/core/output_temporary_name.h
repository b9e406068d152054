// The names of the temporary files that OutputFile writes beside a target, and the removal of
// those that a run killed before its end left behind.
#pragma once

#include <QString>

// The start of the temporary file's name for `target` (a unique ending follows): hidden on
// Linux, named after the target so that a leftover explains itself, and marked with the
// program's name, this process's id and this computer's name, so that a later run can tell
// whether the run that made it still lives.
QString OutputTemporaryPrefix(const QString& target);

// Removes from `folder` the temporary files of runs that are over: a name made by
// OutputTemporaryPrefix on this computer, a regular file the current user owns, and a process
// id that no running process has. Returns how many were removed.
int RemoveStaleOutputTemporaries(const QString& folder);
