// The checks a card must pass before it is saved from the card window.
#include "card/view_kart_validation.h"

QString CardValidationMessage(const CardForm& form, const QLocale& locale) {
  QString message;
  if (form.group.text.isEmpty()) message = QStringLiteral("Моля въведете групата на семейството");
  if (form.subGroup.text.isEmpty()) message = QStringLiteral("Моля въведете подгрупата на семейството");
  if (!ReadCurrency(form.income, locale)) message = QStringLiteral("Моля, въведете валиден доход");
  if (!ReadCurrency(form.incomeHalfYear, locale))
    message = QStringLiteral("Моля, въведете валиден доход за половин година");
  if (!ReadCurrency(form.incomePerPerson, locale))
    message = QStringLiteral("Моля, въведете валиден доход на член от семейството");
  // kept spelling: docs/GLOSSARY.md
  if (form.membersEmpty) message = QStringLiteral("Моля  въведете членовете на семейството");
  return message;
}
