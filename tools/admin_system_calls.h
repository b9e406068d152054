// The system calls of tesaro-admin's commands that Qt has no portable form for: a program a
// command starts (gbak) is tied to the command, so that a command killed outright leaves no child
// working on a register or a backup behind it; and moving a finished register to its name without
// replacing anything there. (Whose a leftover is and whether its maker runs: core/file_calls.h,
// core/run_mark.h.)
// The calls are in admin_system_calls_posix.cpp and admin_system_calls_windows.cpp.
#pragma once

#include <QString>
#include <QStringList>

class QProcess;

// Starts `program` with `args` in `process` (its channels and environment set by the caller) so
// that the system ends it when this process ends, however this one ends. True when it started.
// On Linux the tie is to the calling thread: call it from the thread that waits for the child.
bool StartTiedToThisProcess(QProcess& process, const QString& program, const QStringList& args);

// Moves the file `from` to `to` in the same folder, never replacing an entry (a file, a link)
// at `to`, so that the new name survives a power cut. 0, or the errno of the failure (EEXIST
// when `to` exists).
int MoveWithoutReplacing(const QString& from, const QString& to);
