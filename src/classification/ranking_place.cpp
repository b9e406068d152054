// Composing the place record.
#include "classification/ranking_place.h"

#include "core/app_error.h"
#include "core/date_time.h"
#include "core/text_helpers.h"

int RankingGroupNumber(const QString& groupName, int regNum) {
  if (groupName.isEmpty() || !groupName.at(0).isDigit() || groupName.at(0).digitValue() < 0) {
    const QString message =
        QStringLiteral("Групата на картон с рег. № %1 не може да бъде определена: името ѝ „%2“ не започва с цифра. "
                       "Местата в класирането не са записани.")
            .arg(regNum)
            .arg(WithoutTrailingBlanks(groupName));  // a code list's names are padded to the column's width
    throw AppError(message);
  }
  return groupName.at(0).digitValue();
}

QString RankingPlaceRecord(int place, const QDate& today, int groupNumber, const QDate& grupaDate,
                           const std::optional<QString>& pointsDescr) {
  QString record = QString::number(place) + QStringLiteral("-о място от ") + FormatShortDate(today) +
                   QStringLiteral(" - Група ") + QString::number(groupNumber) + QStringLiteral(" от ") +
                   FormatShortDate(grupaDate);
  // kept spelling (", oсоб.:" with a Latin "o", as every stored record has it): docs/GLOSSARY.md
  if (pointsDescr) record += QStringLiteral(", oсоб.:") + *pointsDescr;
  return record;
}
