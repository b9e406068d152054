// Whether this build can open a register file on the workstation itself. The Windows build
// ships only the client of a Firebird server, without the embedded engine: its workstations
// share a register on the server, and a register named as a local file is refused in words
// that tell the clerk what to write instead.
#pragma once

#include <QString>

#ifdef Q_OS_WIN
inline constexpr bool kEmbeddedEngineAvailable = false;
#else
inline constexpr bool kEmbeddedEngineAvailable = true;
#endif

// Why the register at `path` cannot be opened here (a file on this machine where there is no
// embedded engine); empty when it can.
QString ServerNeededProblem(const QString& path, bool embeddedAvailable = kEmbeddedEngineAvailable);
