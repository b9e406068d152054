// Saving a card: the card's columns, its members, the history and the classification, then
// one commit; any error undoes the whole save and comes back in the outcome.
#include "card/card_save.h"
#include "card/money_text.h"

#include <QLocale>
#include <cmath>
#include <utility>
#include <vector>

#include "card/card_history.h"
#include "card/card_load.h"
#include "card/card_stamp.h"
#include "card/card_text_fields.h"
#include "card/members.h"
#include "classification/update_card_classification.h"
#include "core/clock.h"
#include "core/text_helpers.h"
#include "core/yes_no_code.h"
#include "data/action_log.h"
#include "data/card_table.h"
#include "data/data_module.h"
#include "data/firebird/db_error.h"
#include "data/firebird/statement.h"
#include "data/person_table.h"
#include "data/write_scope.h"

namespace {
using ColumnValues = std::vector<std::pair<QString, QVariant>>;

NewCardNumberHook& InstalledNewCardNumberHook() {
  static NewCardNumberHook hook;
  return hook;
}

// Empty texts are stored as NULL.
QVariant TextOrNull(const QString& text) { return text.isEmpty() ? QVariant() : QVariant(text); }

QVariant DateOrNull(DateTimeValue value) {
  const std::optional<QDate> date = StorableDate(value);
  return date ? QVariant(*date) : QVariant();
}

// An amount as the checks before a save accept it, rounded to four decimals like a currency value.
std::optional<double> ReadAmount(const QString& text) {
  const std::optional<double> value = ReadCurrency(text);
  if (!value) return std::nullopt;
  return std::round(*value * 10000.0) / 10000.0;
}

int WholeNumberOrZero(const QString& text) {
  bool ok = false;
  const int value = text.trimmed().toInt(&ok);
  return ok ? value : 0;
}

int WholeNumber(const QString& text) {
  bool ok = false;
  const int value = text.trimmed().toInt(&ok);
  if (!ok) throw DbError(QStringLiteral("'%1' is not a valid integer value").arg(text));
  return value;
}

QString Trimmed(const QString& text) { return text.trimmed(); }

// A date the window shows, or NULL for a date field left blank.
QVariant ShownDateOrNull(DateTimeValue value) { return value < 1 ? QVariant() : DateOrNull(value); }

// The card's columns in the order they are written; a column whose condition fails is left
// out, so an update keeps its stored value and an insert leaves it NULL. An existing card
// (`loaded` set) whose text the clerk emptied since loading stores it emptied instead.
ColumnValues CardColumns(const CardForm& form, const QString& placementHistory, const CardForm* loaded) {
  using namespace card_table;
  ColumnValues c;
  auto put = [&c](QLatin1StringView column, QVariant value) { c.emplace_back(QString(column), std::move(value)); };
  auto cleared = [&form, loaded](QLatin1StringView column) {
    return loaded && FieldCleared(CardTextFieldOf(column), *loaded, form);
  };
  auto putText = [&](QLatin1StringView column, const QString& text, QVariant value) {
    if (!text.isEmpty())
      put(column, std::move(value));
    else if (cleared(column))
      put(column, QVariant());
  };
  put(kRegDate, DateOrNull(form.registeredOn));
  put(kGroup1, form.group.position + 1);
  put(kGroup2, form.subGroup.position >= 0 ? form.subGroup.position : 0);
  put(kAdress, TextOrNull(Trimmed(form.address)));
  put(kAdressDate, DateOrNull(form.addressDate));
  put(kCheckDate, DateOrNull(form.checkDate));
  put(kGrupaDate, DateOrNull(form.groupDate));
  put(kGrupa, form.group.position);
  put(kLReason, form.dwellingReason.text.isEmpty() ? 0 : form.dwellingReason.position);
  put(kKart, form.registeredFor.text.isEmpty() ? 0 : form.registeredFor.position);
  if (!form.dwelling.text.isEmpty()) put(kLData, form.dwelling.position);
  putText(kDeals, form.deals, form.deals);
  putText(kAssets, form.assets, form.assets);
  putText(kLConditions, form.livingConditions, form.livingConditions);
  put(kAloneParent, YesNoCodeFromBool(form.aloneParent));
  putText(kNotes, MemoText(form.notes), TextOrNull(Trimmed(MemoText(form.notes))));
  if (!form.systemNotes.isEmpty()) put(kSysNotes, TextOrNull(Trimmed(MemoText(form.systemNotes))));
  putText(kCheckName, form.checkedBy, TextOrNull(Trimmed(form.checkedBy)));
  put(kGotHouse, TextOrNull(Trimmed(form.gotHousing)));
  put(kAddUser, QStringLiteral("Default"));
  put(kStatus, form.state.position);
  if (const auto income = ReadAmount(form.income)) put(kIncome, *income);
  if (const auto half = ReadAmount(form.incomeHalfYear)) put(kIncomeHalfYear, *half);
  if (const auto perPerson = ReadAmount(form.incomePerPerson)) put(kIncomePerPerson, *perPerson);
  put(kKids, CountKidsUnder18(form.members));
  put(kKidsOver18, CountKidsOver18(form.members));
  putText(kDocIdTxt, form.incomingNumber, TextOrNull(Trimmed(form.incomingNumber)));
  if (!form.protocolNumber.isEmpty()) {
    put(kProtId, form.protocolNumber);
    put(kProtDate, DateOrNull(form.protocolDate));
  } else if (cleared(kProtId)) {
    put(kProtId, QVariant());
    put(kProtDate, ShownDateOrNull(form.protocolDate));
  }
  if (!form.declarationNumber.isEmpty()) {
    put(kLastDekId, TextOrNull(Trimmed(form.declarationNumber)));
    put(kLastDekDate, DateOrNull(form.declarationDate));
  } else if (cleared(kLastDekId)) {
    put(kLastDekId, QVariant());
    put(kLastDekDate, ShownDateOrNull(form.declarationDate));
  }
  put(kYearsNoDeclr, WholeNumberOrZero(form.yearsWithoutDeclaration));
  const int year = WholeNumberOrZero(form.pointsYear);
  put(kPointsYear, year > 1970 ? year : 0);
  put(kHardLife, TruthFlagFromBool(form.hardLife));
  put(kHasFirm, TextOrNull(form.hasFirm));
  put(kReasonComment, TextOrNull(form.reasonComment));
  put(kNastZapHistory, TextOrNull(placementHistory));
  put(kNastZap, TextOrNull(Trimmed(form.placementOrder)));
  put(kNastZapDate, DateOrNull(form.placementOrderDate));
  if (!form.placementDwellingKind.text.isEmpty()) put(kNastVidApart, form.placementDwellingKind.position);
  if (!form.placementTerm.text.isEmpty()) put(kNastTerm, form.placementTerm.position);
  put(kNastApartAdres, TextOrNull(form.placementAddress));
  put(kNastBuy, TextOrNull(form.wantsToBuy));
  put(kNasZapOut, TextOrNull(form.placementEndOrder));
  return c;
}

// Runs "insert into <table> (...) values (...)", with "returning <returning>" when given.
QVariant Insert(TDataModule1& data, const QString& table, const ColumnValues& columns, const QString& returning = {}) {
  QStringList names, marks;
  for (const auto& column : columns) names << column.first, marks << QStringLiteral("?");
  QString sql = QStringLiteral("insert into %1 (%2) values (%3)").arg(table, names.join(u','), marks.join(u','));
  if (!returning.isEmpty()) sql += QStringLiteral(" returning ") + returning;
  Statement insert(data.Db(), sql);
  for (int i = 0; i < static_cast<int>(columns.size()); ++i) insert.Bind(i, columns[i].second);
  insert.Execute();
  return returning.isEmpty() ? QVariant() : insert.Value(0);
}

void Update(TDataModule1& data, const QString& table, const ColumnValues& columns, const QString& keyColumn, int key) {
  QStringList sets;
  for (const auto& column : columns) sets << column.first + QStringLiteral(" = ?");
  Statement update(data.Db(),
                   QStringLiteral("update %1 set %2 where %3 = ?").arg(table, sets.join(u','), keyColumn));
  int i = 0;
  for (const auto& column : columns) update.Bind(i++, column.second);
  update.Bind(i, key);
  update.Execute();
}

// A member row's columns. A new card stores its texts without blanks at either end and
// leaves out empty notes; an existing card stores them as shown and clears what is empty.
ColumnValues MemberColumns(const MemberRow& row, const QStringList& socGroups, bool newCard) {
  using namespace person_table;
  auto text = [newCard](const QString& value) { return TextOrNull(newCard ? value.trimmed() : value); };
  ColumnValues c;
  auto put = [&c](QLatin1StringView column, QVariant value) { c.emplace_back(QString(column), std::move(value)); };
  put(kName, text(row.name));
  put(kEgn, text(row.egn));
  put(kPersonType, PersonTypeCode(row.type));
  put(kSocGroup, static_cast<int>(socGroups.indexOf(row.socGroup)));
  if (!newCard || !row.notes.isEmpty()) put(kNotes, text(row.notes));
  const bool disability = !row.percent.isEmpty();
  if (disability || !newCard) {
    put(kInvProc, disability ? QVariant(WholeNumber(row.percent)) : QVariant());
    put(kInvDate, disability ? text(row.validUntil) : QVariant());
    put(kTelkNum, disability ? text(row.telk) : QVariant());
  }
  return c;
}

std::optional<QString> StoredText(const std::optional<QString>& text) {
  return text ? std::optional<QString>(WithoutTrailingBlanks(*text)) : std::nullopt;
}

// A stored member as the change history compares it.
StoredMember StoredMemberOf(const StoredPersonRow& p) {
  StoredMember m;
  m.personId = p.personId.value_or(0);
  m.name = StoredText(p.name);
  m.egn = StoredText(p.egn);
  m.personType = p.personType;
  m.socGroup = p.socGroup;
  m.notes = StoredText(p.notes);
  m.invProc = p.invProc;
  m.invDate = StoredText(p.invDate);
  m.telk = StoredText(p.telkNum);
  return m;
}

void SaveNewCardMembers(TDataModule1& data, int cardId, const CardForm& form, const QStringList& socGroups) {
  for (const MemberRow& row : form.members) {
    ColumnValues columns = MemberColumns(row, socGroups, true);
    columns.insert(columns.begin(), {QString(person_table::kCardId), cardId});
    Insert(data, person_table::kTable, columns);
  }
}

void SaveExistingCardMembers(TDataModule1& data, WriteScope& scope, int cardId, const CardForm& form,
                             const QStringList& socGroups) {
  // Paired with the grid's rows by position: the members page lists them in the same order.
  std::vector<StoredMember> stored;
  for (const StoredPersonRow& person : ReadCardMembers(data, cardId)) stored.push_back(StoredMemberOf(person));
  for (size_t i = 0; i < form.members.size(); ++i) {
    const MemberRow& row = form.members[i];
    ColumnValues columns = MemberColumns(row, socGroups, false);
    if (i >= stored.size()) {
      scope.AddHistory(cardId, QLatin1String(kLogKindCard), MemberAdditionText(row));
      columns.insert(columns.begin(), {QString(person_table::kCardId), cardId});
      Insert(data, person_table::kTable, columns);
      continue;
    }
    const QStringList lines = MemberChangeLines(stored[i], row, socGroups);
    if (!lines.isEmpty())
      scope.AddHistory(stored[i].personId, QLatin1String(kLogKindPerson), MemberChangeText(lines, form.regNum));
    Update(data, person_table::kTable, columns, person_table::kPersonId, stored[i].personId);
  }
  for (size_t i = form.members.size(); i < stored.size(); ++i) {
    scope.AddHistory(stored[i].personId, QLatin1String(kLogKindPerson), MemberDeletionText(stored[i], form.regNum));
    Statement remove(data.Db(), QStringLiteral("delete from ") + person_table::kTable + QStringLiteral(" where ") +
                                    person_table::kPersonId + QStringLiteral(" = ?"));
    remove.Bind(0, stored[i].personId);
    remove.Execute();
  }
}

StoredPlacement ReadStoredPlacement(TDataModule1& data, int cardId) {
  using namespace card_table;
  const CardSelect select{kNastZap, kNastZapDate};
  Statement query(data.Db(), QStringLiteral("select ") + select.List() + QStringLiteral(" from ") + kTable +
                                 QStringLiteral(" where ") + kCardId + QStringLiteral(" = ?"));
  query.Bind(0, cardId);
  query.Open();
  if (!query.Next()) throw ValidationError(QStringLiteral("Картон с ключ %1 не съществува.").arg(cardId));
  const StoredCardRow row = select.Read(query);
  query.Close();
  StoredPlacement stored;
  if (row.nastZap) {
    stored.number = WithoutTrailingBlanks(*row.nastZap);
  }
  if (row.nastZapDate) stored.date = ToQDate(StoredDateValue(*row.nastZapDate));
  return stored;
}

int NewRegistrationNumber(TDataModule1& data) {
  Statement query(data.Db(), QStringLiteral("select max(") + card_table::kRegNum + QStringLiteral(") from ") +
                                 card_table::kTable);
  const QVariant highest = query.ScalarValue();
  return highest.isNull() ? 1 : highest.toInt() + 1;
}

// The card window's navigator and "Зареждане" work on the register list, so after a save
// it stands on the saved card (or where it was). When the list could keep its rows over the
// save's commit, only the saved card is read again and put in its place; otherwise the commit
// closed the list and it is opened again. An error here is the list's, not the save's: it is
// handed back for the window to show after the save's outcome.
std::exception_ptr ShowSavedCardInList(TDataModule1& data, int cardId, int previousRow, bool kept) {
  ListQuery& list = data.MainQuery();
  try {
    if (kept && cardId > 0 && list.IsOpen()) {
      try {
        if (!list.RereadCard(cardId)) list.Close();
      } catch (const std::exception&) {
        // The card is saved; the list shows it after a whole opening instead.
        list.Close();
      }
    }
    if (!list.IsOpen()) list.Open();
    if (cardId > 0 && list.Locate(card_table::kCardId, cardId)) return {};
    if (previousRow >= 0 && previousRow < list.RowCount()) list.SetCurrentRow(previousRow);
  } catch (const std::exception&) {
    return std::current_exception();
  }
  return {};
}

// Another workstation saved the card after this one loaded it.
class CardChangedElsewhere : public ValidationError {
 public:
  CardChangedElsewhere() : ValidationError(QString::fromUtf8(kCardChangedElsewhere)) {}
};

SaveStatus FailureStatus(const std::exception& error) {
  if (dynamic_cast<const CardChangedElsewhere*>(&error)) return SaveStatus::Conflict;
  if (dynamic_cast<const ValidationError*>(&error)) return SaveStatus::Refused;
  return SaveStatus::Failed;
}
}  // namespace

void SetNewCardNumberHook(NewCardNumberHook hook) { InstalledNewCardNumberHook() = std::move(hook); }

QString SaveOutcome::FailureText() const {
  if (!failure) return {};
  try {
    std::rethrow_exception(failure);
  } catch (const AppError& error) {
    return error.Message();
  } catch (const std::exception& error) {
    return QString::fromUtf8(error.what());
  }
}

QString SavedCardMessage(CardMode mode) {
  return mode == CardMode::NewCard ? QStringLiteral("Данните са регистрирани успешно!")
                                   : QStringLiteral("Данните са актуализирани успешно!");
}

SaveOutcome SaveCard(TDataModule1& data, CardForm& form, CardMode mode, bool canEdit, int cardId,
                     const RememberedCardState& remembered) {
  SaveOutcome outcome;
  const bool newCard = mode == CardMode::NewCard;
  if (!canEdit && !newCard) return outcome;

  const int previousRow = data.MainQuery().CurrentRow();
  // The save's commits would close the register list and a whole register would be fetched
  // again for one card: the list keeps its rows and takes in the saved card alone.
  const ListQuery::KeepOverCommit keep(data.MainQuery());
  CardForm saved = form;
  try {
    // One commit for the card, its members and its history: a failure anywhere leaves none
    // of them behind, so saving again cannot register the household twice. A new card ends
    // the transaction; a stored one keeps it, with the window's list positions.
    WriteScope scope(data, newCard ? CommitKind::Full : CommitKind::Retaining, WriteStart::Fresh);

    StoredPlacement storedPlacement;
    if (newCard) {
      saved.regNum = QString::number(NewRegistrationNumber(data));
      if (const NewCardNumberHook& hook = InstalledNewCardNumberHook()) hook();
    } else {
      if (!remembered.storedStamp.isEmpty() && ReadCardStamp(data, cardId) != remembered.storedStamp)
        throw CardChangedElsewhere();
      storedPlacement = ReadStoredPlacement(data, cardId);
    }
    const PlacementHistory history =
        PlacementHistoryText(mode, storedPlacement, saved, Clock::Now(), data.CurrentUserName());
    if (history.appended) saved.placementHistory = MemoLines(history.text);
    // Every text is checked before anything is written: the database would refuse a text too
    // long for its column only part-way through the save, in its own English words.
    if (const QString problem = CardTextProblem(saved, history.text); !problem.isEmpty())
      throw ValidationError(problem);
    ColumnValues columns = CardColumns(saved, history.text, newCard ? nullptr : &remembered.loaded);
    const QStringList socGroups = CodeListItems(data, QStringLiteral("SOCGRUPA"));

    int key = cardId;
    if (newCard) {
      scope.AddHistory(saved.regNum.toInt(), QLatin1String(kLogKindCard), CardCreationText(saved.regNum));
      columns.insert(columns.begin(), {QString(card_table::kRegNum), saved.regNum.toInt()});
      // The key of this very insert: another workstation may insert a card in the meantime.
      key = Insert(data, card_table::kTable, columns, card_table::kCardId).toInt();
      SaveNewCardMembers(data, key, saved, socGroups);
    } else {
      for (const QString& text : CardChangeHistory(data, remembered, saved))
        scope.AddHistory(cardId, QLatin1String(kLogKindCard), text);
      Update(data, card_table::kTable, columns, card_table::kCardId, cardId);
      SaveExistingCardMembers(data, scope, cardId, saved, socGroups);
    }
    UpdateCardClassification(data, key, false);
    scope.Commit();

    form = saved;
    outcome.status = SaveStatus::Saved;
    outcome.cardId = key;
    outcome.regNum = saved.regNum;
    outcome.remembered = {saved.declarationNumber, saved.declarationDate, saved.group.position, saved.groupDate,
                          saved.state.position, {}, saved};
  } catch (const std::exception& error) {
    // The scope has undone the save by now.
    outcome.status = FailureStatus(error);
    outcome.failure = std::current_exception();
    outcome.listFailure = ShowSavedCardInList(data, 0, previousRow, keep.Keeps());
    return outcome;
  }

  if (!newCard) {
    // The card as this save left it, for the next save's comparison. The save itself is
    // done: an error here only means the next save cannot compare, and it then saves over
    // the card without the check, as a card loaded before stamps existed does; nothing the
    // clerk typed is lost.
    try {
      outcome.remembered.storedStamp = ReadCardStamp(data, outcome.cardId);
    } catch (const std::exception&) {
    }
  }
  outcome.listFailure = ShowSavedCardInList(data, outcome.cardId, previousRow, keep.Keeps());
  return outcome;
}
