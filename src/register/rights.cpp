// Rights levels and the tests of the commands that need them, one row per level.
#include "register/rights.h"

#include "core/messages.h"

namespace {
struct Allowed {
  bool registerCards;
  bool rank;
  bool compareNames;
  bool editCards;
  bool editSettings;
  bool correctEgn;
};

// Each row below lists the permissions in the order of Allowed's fields: register, rank, compare
// names, edit cards, edit settings, correct EGN. For example, User3 gets only the first two.
Allowed AllowedTo(RightsLevel level) {
  switch (level) {
    case RightsLevel::User1:
      return {true, true, true, true, true, true};
    case RightsLevel::User2:
      return {true, true, true, true, false, true};
    case RightsLevel::User3:
      return {true, true, false, false, false, false};
    case RightsLevel::User4:
      return {true, false, false, false, false, false};
    case RightsLevel::User6:
      return {false, false, false, false, false, false};
    case RightsLevel::NoGroup:
      break;
  }
  // Reached for NoGroup, which breaks out of the switch. It grants everything but the settings,
  // the same row as User2.
  return {true, true, true, true, false, true};
}
}  // namespace

// The match is exact and case-sensitive against the five group names. So "user1", " USER1" or
// "USER5" all give NoGroup.
RightsLevel RightsLevelOf(const QString& rightsGroup) {
  static const struct {
    const char16_t* group;
    RightsLevel level;
  } kLevels[] = {{u"USER1", RightsLevel::User1},
                 {u"USER2", RightsLevel::User2},
                 {u"USER3", RightsLevel::User3},
                 {u"USER4", RightsLevel::User4},
                 {u"USER6", RightsLevel::User6}};
  for (const auto& entry : kLevels)
    if (rightsGroup == QStringView(entry.group)) return entry.level;
  return RightsLevel::NoGroup;
}

bool CanRegister(RightsLevel level) { return AllowedTo(level).registerCards; }
bool CanRank(RightsLevel level) { return AllowedTo(level).rank; }
bool CanCompareNames(RightsLevel level) { return AllowedTo(level).compareNames; }
bool CanEditCards(RightsLevel level) { return AllowedTo(level).editCards; }
bool CanEditSettings(RightsLevel level) { return AllowedTo(level).editSettings; }
bool CanCorrectEgn(RightsLevel level) { return AllowedTo(level).correctEgn; }
// This test compares the level itself and does not use the permissions table.
bool IsAdministrator(RightsLevel level) { return level == RightsLevel::User1; }

void ShowNoRightsMessage(QWidget* parent) {
  ShowMessage(parent, QString::fromUtf8(kNoRightsMessage), QStringLiteral("Грешка"), MessageIcon::Error);
}
