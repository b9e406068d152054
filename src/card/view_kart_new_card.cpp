// What the card window shows for a new card.
#include "card/view_kart_new_card.h"

// The form is taken by value and only some fields are reset. The dates (registeredOn, groupDate,
// protocolDate, declarationDate, addressDate, checkDate, placementOrderDate), members and
// membersEmpty keep whatever the passed form held.
CardForm NewCardForm(CardForm form) {
  form.regNum.clear();
  for (QString* text : {&form.address, &form.protocolNumber, &form.declarationNumber, &form.incomingNumber, &form.checkedBy, &form.livingConditions,
                        &form.deals, &form.assets, &form.gotHousing, &form.hasFirm, &form.reasonComment,
                        &form.placementOrder, &form.placementAddress, &form.wantsToBuy, &form.placementEndOrder, &form.pointsYear,
                        &form.points, &form.pointsDescription})
    text->clear();
  for (QStringList* memo : {&form.notes, &form.systemNotes, &form.placementHistory}) memo->clear();
  // These start at "0" rather than empty text. Three of them are the income fields that
  // CardValidationMessage passes to ReadCurrency.
  for (QString* number : {&form.yearsWithoutDeclaration, &form.income, &form.incomeHalfYear, &form.incomePerPerson})
    *number = QStringLiteral("0");
  // The window turns position 0 into "nothing selected" when a list is empty.
  for (ListChoice* list : {&form.group, &form.subGroup, &form.registeredFor, &form.dwellingReason, &form.dwelling,
                           &form.state, &form.placementDwellingKind, &form.placementTerm})
    *list = ListChoice{0, QString()};
  form.hardLife = false;
  form.aloneParent = false;
  return form;
}
