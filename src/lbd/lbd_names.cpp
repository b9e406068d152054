/*
 * Finds persons whose stored name differs from the name LBD gives for their EGN, and writes the
 * LBD name over a stored one. FindDifferingNames scans the person table and reloads the
 * TPersonInfo it is given for each row. SaveLbdName checks one found row against the table and LBD
 * again before it updates, and LbdNameSaveMessage turns the outcome into the text shown.
 */
#include "lbd/lbd_names.h"

#include "core/text_helpers.h"
#include "data/data_module.h"
#include "data/firebird/statement.h"
#include "data/person_table.h"
#include "data/write_scope.h"
#include "lbd/person_info.h"

// Matches the stored name against First, Middle and Last joined by single blanks, without building
// that string. Characters past that length, such as column padding, are ignored. For Ivan, P,
// Petrov the length is 4+1+6+2 = 13, so 'Ivan P Petrov   ' matches. An empty middle name still
// needs two blanks, as in 'Ivan  Petrov'.
bool LbdNameDiffers(const QString& storedName, const TPersonInfo& person) {
  const qsizetype length = person.FirstName.size() + person.MiddleName.size() + person.LastName.size() + 2;
  // A stored name too short for the joined name differs, and this check keeps the indexing below
  // inside the string.
  if (storedName.size() < length) return true;
  const QStringView view(storedName);
  qsizetype at = 0;
  for (const QString* part : {&person.FirstName, &person.MiddleName, &person.LastName}) {
    if (at > 0) {
      if (view[at] != u' ') return true;
      ++at;
    }
    if (view.sliced(at, part->size()) != *part) return true;
    at += part->size();
  }
  return false;
}

// Compares only the first fullName.size() characters, so trailing padding does not count; a stored
// name shorter than fullName always differs.
bool LbdNameDiffers(const QString& storedName, const QString& fullName) {
  return QStringView(storedName).left(fullName.size()) != fullName;
}

std::vector<LbdNameRow> FindDifferingNames(TDataModule1& data, TPersonInfo& person,
                                           const std::function<void(int k, int n)>& progress) {
  using namespace person_table;
  int total = 0;
  // The count is a separate query, run only when progress is watched; otherwise total stays 0.
  if (progress) {
    Statement count(data.Db(), QStringLiteral("select count(*) from ") + kTable);
    total = count.ScalarValue().toInt();
  }
  std::vector<LbdNameRow> rows;
  const PersonSelect select{kPersonId, kEgn, kName};
  Statement persons(data.Db(), QStringLiteral("select ") + select.List() + QStringLiteral(" from ") + kTable);
  persons.Open();
  int k = 0;
  while (persons.Next()) {
    const StoredPersonRow stored = select.Read(persons);
    // The blanks that pad the fixed-width column are not part of the number.
    const QString egn = WithoutTrailingBlanks(stored.egn.value_or(QString()));
    // An EGN that LBD does not know gives no row.
    if (person.LoadNamesByEGN(egn)) {
      // Compared as stored, padding included.
      const QString name = stored.name.value_or(QString());
      if (LbdNameDiffers(name, person))
        rows.push_back({stored.personId.value_or(0), egn, WithoutTrailingBlanks(name), person.FullName()});
    }
    // Called once for each table row, with k counting from 1, whether or not the row was kept.
    if (progress) progress(++k, total);
  }
  persons.Close();
  return rows;
}

// Rechecks the row before writing, because the table may have changed after the list was built.
// The name written is the one LBD gives now, not row.lbdName.
LbdNameSave SaveLbdName(TDataModule1& data, TPersonInfo& person, const LbdNameRow& row) {
  using namespace person_table;
  Statement current(data.Db(), QStringLiteral("select ") + kEgn + QStringLiteral(" from ") + kTable +
                                   QStringLiteral(" where ") + kPersonId + QStringLiteral(" = ?"));
  current.Bind(0, row.personId);
  const QVariant egn = current.ScalarValue();
  if (egn.isNull()) return LbdNameSave::PersonGone;
  if (WithoutTrailingBlanks(egn.toString()) != row.egn) return LbdNameSave::EgnChanged;
  if (!person.LoadByEGN(row.egn)) return LbdNameSave::NotInLbd;
  const QString fullName = person.FullName();
  if (fullName.trimmed().isEmpty()) return LbdNameSave::NoLbdName;
  if (fullName.size() > kNameLength) return LbdNameSave::NameTooLong;

  WriteScope scope(data, CommitKind::Retaining);
  Statement update(data.Db(), QStringLiteral("update ") + kTable + QStringLiteral(" set ") + kName +
                                  QStringLiteral(" = ? where ") + kPersonId + QStringLiteral(" = ?"));
  update.BindAll({fullName, row.personId});
  update.Execute();
  scope.Commit();
  return LbdNameSave::Saved;
}

// Gives one message per outcome; the empty string after the switch is reached only for a value
// outside the enum.
QString LbdNameSaveMessage(LbdNameSave outcome) {
  switch (outcome) {
    case LbdNameSave::Saved:
      return QStringLiteral("Името е променено!");
    case LbdNameSave::PersonGone:
      return QStringLiteral("Лицето вече не е в базата данни. Името не е променено.");
    case LbdNameSave::EgnChanged:
      return QStringLiteral("ЕГН-то на лицето е променено междувременно. Името не е променено.");
    case LbdNameSave::NotInLbd:
      return QStringLiteral("Лице с това ЕГН не фигурира в Локална База Данни. Името не е променено.");
    case LbdNameSave::NoLbdName:
      return QStringLiteral("Локална База Данни не дава име за това ЕГН. Името не е променено.");
    case LbdNameSave::NameTooLong:
      return QStringLiteral("Името от Локална База Данни е по-дълго от %1 знака. Името не е променено.")
          .arg(person_table::kNameLength);
  }
  return QString();
}
