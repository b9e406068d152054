// The console on Linux and other POSIX systems: termios.
#include "console_input.h"

#include <termios.h>
#include <unistd.h>

struct NoEcho::Saved {
  termios settings{};
};

bool StdinIsTerminal() { return isatty(STDIN_FILENO) != 0; }

void UseUtf8Console() {}

NoEcho::NoEcho() {
  auto saved = std::make_unique<Saved>();
  // If the settings cannot be read, for instance when stdin is not a terminal, saved_ stays empty
  // and the destructor restores nothing.
  if (tcgetattr(STDIN_FILENO, &saved->settings) != 0) return;
  termios quiet = saved->settings;
  quiet.c_lflag &= ~tcflag_t(ECHO);
  // TCSAFLUSH drops unread input. saved_ is set only after echo really went off.
  if (tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet) == 0) saved_ = std::move(saved);
}

NoEcho::~NoEcho() {
  if (saved_) tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved_->settings);
}
