// A file's path on the machine the tests run on. The Windows tests run under Wine, whose drive
// Z: is the host's root: the host's server and programs know the file by the rest of the path.
#pragma once

#include <QString>

// Under Windows the absolute path without its Z: drive (with forward slashes) when it lies on
// that drive; elsewhere the path as given.
QString HostPath(const QString& path);
