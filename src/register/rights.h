// The user's rights level, derived from the rights group the login library reports, and the
// test each command makes of it.
#pragma once

#include <QString>

class QWidget;

// One level per rights group. The groups' names ("USER1".."USER4", "USER6") are what the login
// library, the register's roles and the settings files store; a level is never stored or shown.
enum class RightsLevel {
  NoGroup,  // any other text (case matters, "USER5" too): signing in refuses it (session/work_session.h)
  User1,    // the administrator: everything, the settings included
  User2,    // changes stored cards, compares names with the population database, corrects personal numbers
  User3,    // registers new cards and runs the ranking
  User4,    // registers new cards
  User6,    // only looks at cards
};

RightsLevel RightsLevelOf(const QString& rightsGroup);

// The tests below are the only questions asked of a level. NoGroup passes every one of them but
// the settings', as the rights table has it; it never gets that far, since signing in refuses it.

// "Регистрация": a new card.
bool CanRegister(RightsLevel level);
// "Класиране...": the ranking run.
bool CanRank(RightsLevel level);
// "Имена от ЛБД...": comparing names with the population database.
bool CanCompareNames(RightsLevel level);
// The card editor lets an opened card be changed.
bool CanEditCards(RightsLevel level);
// The settings window's fields can be edited and saved.
bool CanEditSettings(RightsLevel level);
// Correcting a personal number from the invalid-EGN view.
bool CanCorrectEgn(RightsLevel level);
// Told at the start that the register's amounts are still in leva: only the administrator can
// have them converted.
bool IsAdministrator(RightsLevel level);

inline constexpr const char* kNoRightsMessage = "Потребителят не разполага с достатъчно права";

// The refusal of a command: the message above, captioned "Грешка", with an OK button.
void ShowNoRightsMessage(QWidget* parent);
