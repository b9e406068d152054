/*
 * Reads the register's settings from NOM cells and derives the texts the service note uses. Each
 * reader first reopens the in-memory NOM if a commit closed it, then reads S_INFO of a settings
 * row; SettingText trims the blank padding, while MunicipalityName returns the cell as stored. The
 * euro check also consults the currency table.
 */
#include "data/register_settings.h"

#include "data/currency_table.h"
#include "data/data_module.h"
#include "data/nom_table.h"

namespace {
QString SettingText(TDataModule1& data, int row) {
  data.Nom().OpenIfClosed();
  // A missing row gives a null QVariant, which becomes an empty string.
  return data.Nom().Cell(QStringLiteral("S_INFO"), row).toString().trimmed();
}
}  // namespace

QString MunicipalityName(TDataModule1& data) {
  data.Nom().OpenIfClosed();
  // Untrimmed, unlike SettingText: the CHAR padding stays, and DefaultIssuingOffice simplifies it
  // away.
  return data.Nom().Cell(QStringLiteral("S_INFO"), nom_settings::kMunicipalityRow).toString();
}

QString StoredIssuingOffice(TDataModule1& data) { return SettingText(data, nom_settings::kOfficeRow); }

QString IssuingOffice(TDataModule1& data) {
  const QString stored = StoredIssuingOffice(data);
  return stored.isEmpty() ? DefaultIssuingOffice(MunicipalityName(data)) : stored;
}

QString DefaultIssuingOffice(const QString& municipality) {
  const QString service = QStringLiteral("Служба \"Жилищно настаняване\"");
  // simplified() trims the ends and collapses inner whitespace, so a padded cell " Примерна   "
  // yields "Примерна", which becomes "Община Примерна".
  const QString name = municipality.simplified();
  if (name.isEmpty()) return service;
  // "Община Примерна" and "Столична община" already say what they are; a bare place name does not.
  const bool saysMunicipality = name.contains(QStringLiteral("общин"), Qt::CaseInsensitive);
  return service + QStringLiteral(" при ") + (saysMunicipality ? name : QStringLiteral("Община ") + name);
}

NotePaper StoredNotePaper(TDataModule1& data) { return NotePaperFromText(SettingText(data, nom_settings::kPaperRow)); }

QString NotePaperText(NotePaper paper) {
  return paper == NotePaper::Letter ? QStringLiteral("Letter") : QStringLiteral("A4");
}

NotePaper NotePaperFromText(const QString& text) {
  // Only "Letter", after trimming and in any case, chooses Letter; empty or unknown text, as from
  // a missing row, gives A4.
  return text.trimmed().compare(QStringLiteral("Letter"), Qt::CaseInsensitive) == 0 ? NotePaper::Letter
                                                                                    : NotePaper::A4;
}

bool AmountsConvertedToEuro(TDataModule1& data) {
  // The NOM cell must equal "EUR" exactly after trimming; either source alone is enough.
  return SettingText(data, nom_settings::kCurrencyRow) == QLatin1String(kEuroCurrencyMark) ||
         CurrencyTableSaysEuro(data.Db());
}

QString AmountsInLevaNotice() {
  return QStringLiteral(
      "Сумите в регистъра още са в лева; администраторът ги превръща в евро с „tesaro-admin euro РЕГИСТЪР“.");
}
