// The change history of saving a card: composing its texts and writing the card-level ones.
#include "card/card_history.h"

#include "card/card_load.h"
#include "card/card_text_fields.h"
#include "card/members.h"
#include "core/text_helpers.h"
#include "data/card_table.h"
#include "data/data_module.h"

namespace {
const QString kCrLf = QStringLiteral("\r\n");

// A position outside the list gives the empty name. For example, −1 (no choice) or 7 in a
// five-item list both give "".
QString NameAt(const QStringList& names, int position) {
  return position >= 0 && position < names.size() ? CollapseSpaces(names.at(position)) : QString();
}

// "dd.mm.yyyyг.", as the placement history writes dates; empty without a date.
QString PlacementDateText(const std::optional<QDate>& date) {
  // For example, 5 March 2021 gives "05.03.2021г.".
  return date ? date->toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral("г.") : QString();
}
}  // namespace

QString HistoryDateText(DateTimeValue value) {
  // The editor keeps 0 and 0.0001 (and the date field's empty value) for a missing date.
  if (value < 1) return QString();
  return FormatShortDate(ToQDate(value));
}

QString CardCreationText(const QString& regNum) {
  return QStringLiteral("Създаване на картон с регистрационен номер ") + regNum;
}

// Each compared value adds at most one text. The card-number suffix is added after all five
// comparisons, so every text ends the same way.
QStringList CardChangeTexts(const RememberedCardState& remembered, const CardForm& form,
                            const QStringList& groupNames, const QStringList& statusNames) {
  QStringList texts;
  if (remembered.declarationNumber != form.declarationNumber)
    texts << QStringLiteral("Промяна на последно подадена декларация от ") + remembered.declarationNumber + QStringLiteral(" на ") +
                 form.declarationNumber;
  if (remembered.declarationDate != form.declarationDate)
    texts << QStringLiteral("Промяна дата на последно подадена декларация от ") + HistoryDateText(remembered.declarationDate) +
                 QStringLiteral(" на ") + HistoryDateText(form.declarationDate);
  // Groups are compared by list position, not by text. Moving from position 2 to −1 gives "Промяна
  // на група от <name 2> на ", whose new name is empty.
  if (remembered.groupPosition != form.group.position)
    texts << QStringLiteral("Промяна на група от ") + NameAt(groupNames, remembered.groupPosition) +
                 QStringLiteral(" на ") + NameAt(groupNames, form.group.position);
  if (remembered.grupaDate != form.groupDate)
    texts << QStringLiteral("Промяна дата на група от ") + HistoryDateText(remembered.grupaDate) + QStringLiteral(" на ") +
                 HistoryDateText(form.groupDate);
  if (remembered.statusPosition != form.state.position)
    texts << QStringLiteral("Промяна на състояние от ") + NameAt(statusNames, remembered.statusPosition) +
                 QStringLiteral(" на ") + NameAt(statusNames, form.state.position);
  for (QString& text : texts) text += QStringLiteral(" на картон с номер : ") + form.regNum;
  return texts;
}

QStringList ClearedFieldTexts(const CardForm& loaded, const CardForm& form) {
  // A history line holds the old text whole up to a length a statement carries with ease.
  constexpr int kShownLength = 1000;
  QStringList texts;
  for (const CardTextField& field : CardTextFields()) {
    // Fields the save writes even when empty are skipped, as are fields not emptied since loading.
    if (!field.writtenWhenFilled || field.column == card_table::kLastDekId || !FieldCleared(field, loaded, form))
      continue;
    QString old = field.stored(loaded);
    // A 1 500-character old text is shown as its first 1 000 characters plus "…".
    if (old.size() > kShownLength) old = old.left(kShownLength) + QStringLiteral("…");
    texts << QStringLiteral("Изтриване на %1 (%2) на картон с номер : %3")
                 .arg(QString::fromUtf8(field.caption), old, form.regNum);
  }
  return texts;
}

QStringList CardChangeHistory(TDataModule1& data, const RememberedCardState& remembered, const CardForm& form) {
  // The group and state lists are read from the code lists on each call.
  QStringList texts = CardChangeTexts(remembered, form, CodeListItems(data, QStringLiteral("GROUP1")),
                                      CodeListItems(data, QStringLiteral("STATUS")));
  // Emptied fields are judged against the card as loaded or last saved, not against the database.
  texts += ClearedFieldTexts(remembered.loaded, form);
  return texts;
}

// Codes from 0 to kMemberPanelRoles − 1 have a name. Any other code, including −1 for a NULL type,
// gives "".
QString RoleSelectorName(int code) { return code >= 0 && code < kMemberPanelRoles ? PersonTypeText(code) : QString(); }

QStringList MemberChangeLines(const StoredMember& stored, const MemberRow& row, const QStringList& socGroups) {
  QStringList lines;
  if (stored.name && *stored.name != row.name)
    lines << QStringLiteral("Променено име от ") + *stored.name + QStringLiteral(" на ") + row.name;
  if (stored.egn && *stored.egn != row.egn)
    lines << QStringLiteral("Променено ЕГН от ") + *stored.egn + QStringLiteral(" на ") + row.egn;
  // The type is compared as a code. The text shows the stored code's selector name and the row's
  // own text.
  if (stored.personType && *stored.personType != PersonTypeCode(row.type))
    lines << QStringLiteral("Променено тип от ") + RoleSelectorName(*stored.personType) + QStringLiteral(" на ") +
                 row.type;
  // A row group missing from the list has index −1, so it differs from any stored position of 0 or
  // more.
  if (stored.socGroup && *stored.socGroup != socGroups.indexOf(row.socGroup))
    lines << QStringLiteral("Променено Соц. група от ") + NameAt(socGroups, *stored.socGroup) + QStringLiteral(" на ") +
                 row.socGroup;
  if (stored.notes && *stored.notes != row.notes)
    lines << QStringLiteral("Променено бележки от ") + *stored.notes + QStringLiteral(" на ") + row.notes;
  // The percent is compared as text, so a stored 50 differs from a row reading "050".
  if (stored.invProc && QString::number(*stored.invProc) != row.percent)
    lines << QStringLiteral("Променено процент на инвалидност от ") + QString::number(*stored.invProc) +
                 QStringLiteral(" на ") + row.percent;
  if (stored.invDate) {
    // A text that reads as no date (an emptied column after a percent that was not a
    // number) differs from a stored date instead of stopping the save.
    const DateTimeValue before = ParseDateText(*stored.invDate);
    const DateTimeValue after = ParseDateText(row.validUntil);
    // Two texts that both read as no date count as equal. Otherwise the dates are compared by day:
    // a stored "01.02.2020" against an empty cell differs, and the line then shows the empty new
    // text.
    const bool differ = (before == 0) != (after == 0) || (before != 0 && ToQDate(before) != ToQDate(after));
    if (differ)
      lines << QStringLiteral("Променено дата на ТЕЛК от ") +
                   (before != 0 ? FormatShortDate(ToQDate(before)) : *stored.invDate) + QStringLiteral(" на ") +
                   row.validUntil;
  }
  if (stored.telk && *stored.telk != row.telk)
    lines << QStringLiteral("Променено решение на ТЕЛК от ") + *stored.telk + QStringLiteral(" на ") + row.telk;
  return lines;
}

QString MemberChangeText(const QStringList& lines, const QString& regNum) {
  QString text;
  for (const QString& line : lines) text += line + kCrLf;
  return text + QStringLiteral("Картон номер :") + regNum + kCrLf;
}

// kept spelling: docs/GLOSSARY.md
QString MemberAdditionText(const MemberRow& row) { return QStringLiteral("Добавяне на член със име ") + row.name; }

// A NULL type or name shows as empty in the text.
QString MemberDeletionText(const StoredMember& stored, const QString& regNum) {
  return QStringLiteral("Изтриване на ") + RoleSelectorName(stored.personType.value_or(-1)) +
         QStringLiteral(" с име ") + stored.name.value_or(QString()) + QStringLiteral(" с картон номер :") + regNum;
}

PlacementHistory PlacementHistoryText(CardMode mode, const StoredPlacement& stored, const CardForm& form,
                                      const QDateTime& now, const QString& userName) {
  const QString memo = MemoText(form.placementHistory);
  // A new card stores the memo trimmed and appends nothing.
  if (mode == CardMode::NewCard) return {memo.trimmed(), false};

  const QString oldNo = stored.number;
  const QString newNo = form.placementOrder.trimmed();
  const QString oldDate = PlacementDateText(stored.date);
  const QString newDate = PlacementDateText(StorableDate(form.placementOrderDate));
  // An unchanged number and date, or a stored order without a number, keep the memo untrimmed. For
  // example, changing stored "12" of 01.02.2020г. to "13" appends one line naming the old order
  // "12".
  if ((oldNo == newNo && oldDate == newDate) || oldNo.isEmpty()) return {memo, false};
  return {memo + QStringLiteral("Заповед № ") + oldNo.trimmed() + QStringLiteral(" от ") + oldDate +
              QStringLiteral(" е сменена на дата ") + FormatDateTimeDropMidnight(now) +
              QStringLiteral(" от потребител ") + userName + kCrLf,
          true};
}
