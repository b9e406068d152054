// The mark of the run that made a temporary file or folder: "<process id>@<computer>". A later
// run reads it back to tell a leftover of a run that is over (killed outright, or by a power
// cut) from what a live run still uses. Output files (output_temporary_name.h) and
// tesaro-admin's working folders carry it.
#pragma once

#include <QString>
#include <QtGlobal>

// The mark of the process `processId` on this computer.
QString RunMark(qint64 processId);
// The mark of this process.
QString ThisRunMark();

// A regular expression for a mark within a name's pattern; it captures the process id and the
// computer's name, in that order.
QString RunMarkExpression();

// Whether the run a mark names is over: it was made on this computer and no process of its id
// runs now. A mark of another computer is never judged: a process id means nothing there, and a
// folder several workstations share must not lose what another one still writes.
bool MarkedRunIsOver(const QString& processId, const QString& computer);
