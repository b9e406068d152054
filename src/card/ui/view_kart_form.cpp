// The card window's controls copied into a CardForm and back; the members stay with the
// members page, which keeps its own rows. Likewise the fields of the population-database
// check, copied into LbdCardFields and back.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>

#include "card/ui/members_page.h"
#include "card/ui/view_kart.h"
#include "ui/date_edit.h"

namespace {
// Keeps the index and the shown text together: CardValidationMessage tests only the text (an empty
// group text is refused), while Choose restores only by index.
ListChoice ChoiceOf(const QComboBox* list) { return {list->currentIndex(), list->currentText()}; }

// A stored position beyond the end of the list leaves the list with nothing selected.
void Choose(QComboBox* list, const ListChoice& choice) {
  // With the list's signals blocked, no currentIndexChanged is emitted while a form is loaded; the
  // blocker lifts when the function returns.
  const QSignalBlocker blocker(list);
  // For a list of 3 entries, position 3 or -1 gives -1. A position of 0 on an empty list also
  // gives -1, which NewCardForm relies on.
  list->setCurrentIndex(choice.position >= 0 && choice.position < list->count() ? choice.position : -1);
}

// QString::split on empty text returns one empty string, so without this check an empty memo would
// come back as one blank line. For example, "a\nb" gives ["a","b"] and "" gives [].
QStringList LinesOf(const QPlainTextEdit* memo) {
  const QString text = memo->toPlainText();
  return text.isEmpty() ? QStringList() : text.split(u'\n');
}

// Joining undoes LinesOf: an empty list gives empty text, and "a\n" (read as ["a",""]) is written
// back as "a\n".
void SetLines(QPlainTextEdit* memo, const QStringList& lines) { memo->setPlainText(lines.join(u'\n')); }

// Sets an edit only when its text changes, so an untouched field does not count as an edit.
void SetIfChanged(QLineEdit* edit, const QString& text) {
  if (edit->text() != text) edit->setText(text);
}
}  // namespace

// Reads the controls in the same groups that FromForm writes them back, so a field added to
// CardForm needs a line in both. NewCardForm also names each text, list and memo field it clears.
CardForm TViewKart::ToForm() const {
  CardForm form;
  form.regNum = ebRegNum->text();
  form.incomingNumber = doctxt->text();
  form.registeredOn = AddDate->DateTime();

  form.group = ChoiceOf(cbGroup);
  form.subGroup = ChoiceOf(cbsubGroup);
  form.state = ChoiceOf(cbStatus);
  form.registeredFor = ChoiceOf(cbKart);
  form.groupDate = dtGrupaDate->DateTime();
  form.gotHousing = ebGot->text();
  form.protocolNumber = pr->text();
  form.declarationNumber = dek_id->text();
  form.yearsWithoutDeclaration = edYearsNoDeclr->text();
  form.protocolDate = protDate->DateTime();
  form.declarationDate = dek_dat->DateTime();
  form.hardLife = HardLife->isChecked();
  form.aloneParent = CheckBoxAloneParent->isChecked();

  form.pointsYear = edYear->text();
  form.points = edPoints->text();
  form.pointsDescription = edPointsDescr->text();

  form.addressDate = dtAdress->DateTime();
  form.checkDate = dtCheck->DateTime();
  form.address = ebAdress->text();
  form.livingConditions = ebLCond->text();
  form.reasonComment = edReasonComment->text();
  form.checkedBy = ebCheck->text();
  form.dwelling = ChoiceOf(cbLData);
  form.dwellingReason = ChoiceOf(cbLReason);

  form.income = ebIncome->text();
  form.incomeHalfYear = ebIncomeHalfYear->text();
  form.incomePerPerson = ebIncPerPerson->text();
  form.assets = ebAssets->text();
  form.deals = ebDeals->text();
  form.hasFirm = edHasFirm->text();

  form.notes = LinesOf(mNotes);
  form.systemNotes = LinesOf(mSYSNotes);

  form.placementOrder = edNastZap->text();
  form.placementAddress = edNasAdrApart->text();
  form.wantsToBuy = edIskaKupi->text();
  form.placementEndOrder = edZapOut->text();
  form.placementOrderDate = dtNastZap->DateTime();
  form.placementDwellingKind = ChoiceOf(cbNastVidApart);
  form.placementTerm = ChoiceOf(cbTerm);
  form.placementHistory = LinesOf(mZapHistory);

  // Only the members page supplies these two. FromForm never writes them back, so loading a form
  // leaves the members page as it was.
  form.members = members->Rows();
  form.membersEmpty = members->MembersEmpty();
  return form;
}

// Writes back every field ToForm reads except members and membersEmpty. Only the lists are loaded
// with signals blocked; the plain setText, setChecked and setPlainText calls still emit their
// widgets' change signals.
void TViewKart::FromForm(const CardForm& form) {
  ebRegNum->setText(form.regNum);
  doctxt->setText(form.incomingNumber);
  AddDate->SetDateTime(form.registeredOn);

  Choose(cbGroup, form.group);
  Choose(cbsubGroup, form.subGroup);
  Choose(cbStatus, form.state);
  Choose(cbKart, form.registeredFor);
  dtGrupaDate->SetDateTime(form.groupDate);
  ebGot->setText(form.gotHousing);
  pr->setText(form.protocolNumber);
  dek_id->setText(form.declarationNumber);
  edYearsNoDeclr->setText(form.yearsWithoutDeclaration);
  protDate->SetDateTime(form.protocolDate);
  dek_dat->SetDateTime(form.declarationDate);
  HardLife->setChecked(form.hardLife);
  CheckBoxAloneParent->setChecked(form.aloneParent);

  edYear->setText(form.pointsYear);
  edPoints->setText(form.points);
  edPointsDescr->setText(form.pointsDescription);

  dtAdress->SetDateTime(form.addressDate);
  dtCheck->SetDateTime(form.checkDate);
  ebAdress->setText(form.address);
  ebLCond->setText(form.livingConditions);
  edReasonComment->setText(form.reasonComment);
  ebCheck->setText(form.checkedBy);
  Choose(cbLData, form.dwelling);
  Choose(cbLReason, form.dwellingReason);

  ebIncome->setText(form.income);
  ebIncomeHalfYear->setText(form.incomeHalfYear);
  ebIncPerPerson->setText(form.incomePerPerson);
  ebAssets->setText(form.assets);
  ebDeals->setText(form.deals);
  edHasFirm->setText(form.hasFirm);

  SetLines(mNotes, form.notes);
  SetLines(mSYSNotes, form.systemNotes);

  edNastZap->setText(form.placementOrder);
  edNasAdrApart->setText(form.placementAddress);
  edIskaKupi->setText(form.wantsToBuy);
  edZapOut->setText(form.placementEndOrder);
  dtNastZap->SetDateTime(form.placementOrderDate);
  Choose(cbNastVidApart, form.placementDwellingKind);
  Choose(cbTerm, form.placementTerm);
  SetLines(mZapHistory, form.placementHistory);
}

// The member's name, EGN and notes come from the members page panel. The current address, its date
// and the card notes come from this window. Here the notes are the memo's whole text, not split
// into lines.
LbdCardFields TViewKart::LbdFields() const {
  const MemberPanelValues panel = members->PanelValues();
  LbdCardFields fields;
  fields.memberName = panel.name;
  fields.currentAddress = ebAdress->text();
  fields.currentAddressDate = dtAdress->DateTime();
  fields.notes = mNotes->toPlainText();
  fields.memberNotes = panel.notes;
  fields.memberEgn = panel.egn;
  return fields;
}

// The members panel is written unconditionally. The three card fields are written only when their
// value differs.
void TViewKart::SetLbdFields(const LbdCardFields& fields) {
  members->SetPanelTexts(fields.memberName, fields.memberEgn, fields.memberNotes);
  SetIfChanged(ebAdress, fields.currentAddress);
  // The date and the notes follow the same rule as SetIfChanged: an unchanged value is not
  // written.
  if (dtAdress->DateTime() != fields.currentAddressDate) dtAdress->SetDateTime(fields.currentAddressDate);
  if (mNotes->toPlainText() != fields.notes) mNotes->setPlainText(fields.notes);
}
