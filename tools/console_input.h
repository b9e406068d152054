// The console tesaro-admin talks through: whether standard input is a terminal, typing a
// password without echo, and text in UTF-8 both ways. One file per system
// (console_input_posix.cpp, console_input_windows.cpp).
#pragma once

#include <memory>

// Whether standard input is a terminal (a console on Windows) rather than a file or a pipe.
bool StdinIsTerminal();

// Makes the console speak UTF-8, as the program's streams do (only Windows needs it).
void UseUtf8Console();

// Turns the terminal's echo off for its lifetime, so that a typed password is not shown.
class NoEcho {
 public:
  NoEcho();
  ~NoEcho();
  NoEcho(const NoEcho&) = delete;
  NoEcho& operator=(const NoEcho&) = delete;

 private:
  struct Saved;  // the terminal's settings before, as the system keeps them
  std::unique_ptr<Saved> saved_;  // empty when echo was not turned off
};
