// Finds the string literals of a C++ source whose text has a Latin letter against a Cyrillic
// one ("деца oт" with a Latin "o"): on-screen texts kept with their old spellings, which must
// carry a comment pointing to docs/GLOSSARY.md so that nobody "corrects" them.
#pragma once

#include <QString>
#include <vector>

struct MixedScriptLiteral {
  int line = 0;     // 1-based line on which the literal opens
  QString text;     // the literal as written, quotes included
  bool marked = false;  // that line or the one above names docs/GLOSSARY.md
};

// Comments, character literals and escape sequences ("\nМ" is no mixed word) are passed over;
// raw strings are read as written.
std::vector<MixedScriptLiteral> MixedScriptLiterals(const QString& source);
