/*
 * Deletes the list's current card only after a Yes; no current card or No gives false, and
 * DeleteCard's errors pass through uncaught.
 */
#include "commands/ui/delete_card_command.h"

#include "commands/delete_card.h"
#include "core/messages.h"

bool DeleteCurrentCard(TDataModule1& data, QWidget* parent) {
  const std::optional<CardToDelete> card = CurrentCardToDelete(data);
  if (!card) return false;
  if (!AskYesNo(parent, CardDeletionQuestion(card->regNum), QString::fromUtf8(kCardDeletionCaption), false))
    return false;
  DeleteCard(data, card->cardId);
  return true;
}
