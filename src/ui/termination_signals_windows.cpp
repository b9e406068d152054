// Termination on Windows: a console's Ctrl+C, Ctrl+Break or closing, and the end of the user's
// session (log-off, shut-down) quit the event loop, so the connection closes with a commit.
// The console handler runs on a thread of its own; it hands the request to the event loop and,
// where Windows ends the process once it returns, waits a little for the program to finish.
#include "ui/termination_signals.h"

#include <windows.h>

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMetaObject>
#include <QSessionManager>
#include <QWidget>
#include <atomic>

namespace {
constexpr DWORD kEndingWaitMs = 4000;  // Windows allows about 5 s after a close or log-off

std::atomic<bool>& TerminationRequestedFlag() {
  static std::atomic<bool> requested{false};
  return requested;
}

std::atomic<bool>& ApplicationEnded() {
  static std::atomic<bool> ended{false};
  return ended;
}

void Terminate() {
  TerminationRequestedFlag() = true;
  // quit() ends only the main event loop, and only once it runs; before that (the sign-in
  // window, a message at start) the open modal windows are closed so main() can return.
  QCoreApplication::quit();
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->isModal() && window->isVisible()) window->close();
}

BOOL WINAPI OnConsoleEvent(DWORD event) {
  QCoreApplication* application = QCoreApplication::instance();
  if (!application) return FALSE;
  QMetaObject::invokeMethod(application, &Terminate, Qt::QueuedConnection);
  if (event == CTRL_CLOSE_EVENT || event == CTRL_LOGOFF_EVENT || event == CTRL_SHUTDOWN_EVENT) {
    for (DWORD waited = 0; waited < kEndingWaitMs && !ApplicationEnded(); waited += 50) Sleep(50);
  }
  return TRUE;
}
}  // namespace

void BlockTerminationSignals() {
  // Nothing to block: the Windows client library installs no signal handlers.
}

void QuitOnTerminationSignals() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  QCoreApplication* application = QCoreApplication::instance();
  QObject::connect(application, &QCoreApplication::aboutToQuit, [] { ApplicationEnded() = true; });
  // A window program has no console: the end of the session reaches it as a request to save.
  if (auto* gui = qobject_cast<QGuiApplication*>(application))
    QObject::connect(gui, &QGuiApplication::commitDataRequest, gui, [](QSessionManager&) { Terminate(); },
                     Qt::DirectConnection);
  SetConsoleCtrlHandler(&OnConsoleEvent, TRUE);
}

bool TerminationRequested() { return TerminationRequestedFlag(); }
