// Deleting a card of the register list with its household members.
#pragma once

#include <QString>
#include <optional>

class TDataModule1;

// The card the delete command would remove: the register list's current card.
struct CardToDelete {
  int cardId = 0;
  QString regNum;
};

// The list's current card; nothing when the list is closed or has no current row.
std::optional<CardToDelete> CurrentCardToDelete(TDataModule1& data);

// "Сигутни ли сте, че искате да изтриете рег. картон с рег.номер <regNum> ?", asked before a
// card is deleted (captioned kCardDeletionCaption, No the default answer).
QString CardDeletionQuestion(const QString& regNum);
inline constexpr const char* kCardDeletionCaption = "Закриване";

// Removes the card's members, then the card, and reopens the register list. Commits nothing:
// the deletion becomes durable with the next commit of the transaction. A failure undoes this
// deletion alone (what earlier commands left in the transaction stays), reopens the list and
// throws its error.
void DeleteCard(TDataModule1& data, int cardId);
