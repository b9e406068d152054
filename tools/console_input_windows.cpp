// The console on Windows: the console's input mode and code pages.
#include "console_input.h"

#include <io.h>
#include <windows.h>

#include <cstdio>

bool StdinIsTerminal() { return _isatty(_fileno(stdin)) != 0; }

// Both output and input switch to UTF-8, so typed and printed Cyrillic match the program's
// streams.
void UseUtf8Console() {
  SetConsoleOutputCP(CP_UTF8);
  SetConsoleCP(CP_UTF8);
}

struct NoEcho::Saved {
  DWORD mode = 0;
};

NoEcho::NoEcho() {
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  auto saved = std::make_unique<Saved>();
  // Redirected input has no console mode, so GetConsoleMode fails and echo is left alone. saved_
  // then stays empty, and the destructor does nothing.
  if (input == INVALID_HANDLE_VALUE || !GetConsoleMode(input, &saved->mode)) return;
  if (SetConsoleMode(input, saved->mode & ~DWORD(ENABLE_ECHO_INPUT))) saved_ = std::move(saved);
}

NoEcho::~NoEcho() {
  if (saved_) SetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), saved_->mode);
}
