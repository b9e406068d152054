// The folder where the embedded engine keeps its lock files. Whoever can write into it can
// disturb or read the engine's shared memory, so it must be the user's own: a folder another
// user made (in /tmp anybody may make one first), one others may write into, or a symbolic link
// is passed over.
// The calls that know the system's owners and rights are in lock_folder_posix.cpp and
// lock_folder_windows.cpp.
#pragma once

#include <QString>
#include <QStringList>

// Whether `folder` is a real folder (not a link) owned by this user that no one else may write.
bool IsPrivateFolder(const QString& folder);
// Narrows a folder this program made to its owner alone.
void MakeFolderPrivate(const QString& folder);
// Whether the program runs as the system's superuser (root; on Windows an elevated
// administrator), who may use any folder.
bool RunsAsSuperuser();
// Tells this user's folders apart from other users' in a shared place (the temporary folder).
QString UserTag();

// The first of `candidates` that is private, made (mode 0700) when missing; empty when none is.
QString PrivateLockFolder(const QStringList& candidates);

// Where the program looks for its lock folder, in order: the user's cache, runtime and data
// folders, then one named after the user in the temporary folder.
QStringList LockFolderCandidates();
