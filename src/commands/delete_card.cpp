// Deleting a card with its members.
#include "commands/delete_card.h"

#include "data/data_module.h"
#include "data/firebird/statement.h"
#include "data/write_scope.h"

std::optional<CardToDelete> CurrentCardToDelete(TDataModule1& data) {
  ListQuery& list = data.MainQuery();
  if (!list.IsOpen() || list.CurrentRow() < 0) return std::nullopt;
  return CardToDelete{list.CurrentValue(QStringLiteral("CARD_ID")).toInt(),
                      list.CurrentValue(QStringLiteral("REG_NUM")).toString()};
}

QString CardDeletionQuestion(const QString& regNum) {
  // kept spelling: docs/GLOSSARY.md
  return QStringLiteral("Сигутни ли сте, че искате да изтриете рег. картон с рег.номер ") + regNum +
         QStringLiteral(" ?");
}

void DeleteCard(TDataModule1& data, int cardId) {
  ListQuery& list = data.MainQuery();
  list.Close();
  try {
    // Members deleted before the card was refused (the server's rights, another workstation's
    // lock) are undone with the scope, so the next commit cannot store half a deletion.
    WriteScope scope(data, CommitKind::LeftOpen);
    Statement members(data.Db(), QStringLiteral("delete from RGS_PERSON where CARD_ID = ?"));
    members.Bind(0, cardId);
    members.Execute();
    Statement card(data.Db(), QStringLiteral("delete from RGS_CARD where CARD_ID = ?"));
    card.Bind(0, cardId);
    card.Execute();
    scope.Commit();
  } catch (...) {
    // The window keeps a list to show while the error is reported.
    try {
      list.Open();
    } catch (...) {
    }
    throw;
  }
  list.Open();
}
