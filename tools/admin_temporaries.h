// The temporary files and folders of tesaro-admin's commands (a copy of a register being
// adopted, its backup, a register built before it is moved to its place) carry the mark of the
// command that made them: ".tesaro-admin-<process id>@<computer>-XXXXXX" (core/run_mark.h). A
// command killed outright cannot remove them; the next command removes those of its user that a
// command of this computer left and whose process no longer runs, and the working folders of
// earlier versions ("tesaro-admin-XXXXXX", no process id) left for a day.
#pragma once

#include <QString>

// The pattern for a QTemporaryDir of this command in `folder`.
QString AdminTemporaryPattern(const QString& folder);

// Removes from `folder` (not below it) the temporaries of this user whose command no longer
// runs; a folder is removed with what it holds, a symbolic link as itself. Any other entry,
// another user's, or one whose command may still run is left alone. Gives how many it removed.
int RemoveStaleAdminTemporaries(const QString& folder);
