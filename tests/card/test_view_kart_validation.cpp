// The checks before a card is saved from the card window: amounts of money as typed under a
// locale, and which message the user sees when several checks fail.
#include <QtTest>

#include "card/view_kart_validation.h"

namespace {
// The checks run in the order group, subgroup, income, half-year income, per-person income,
// members. The table in lastFailingCheckWins_data confirms this: each pair of broken fields yields
// the message of the later one, for example group plus income gives kIncome.
const QString kGroup = QStringLiteral("Моля въведете групата на семейството");
const QString kSubGroup = QStringLiteral("Моля въведете подгрупата на семейството");
const QString kIncome = QStringLiteral("Моля, въведете валиден доход");
const QString kHalfYear = QStringLiteral("Моля, въведете валиден доход за половин година");
const QString kPerPerson = QStringLiteral("Моля, въведете валиден доход на член от семейството");
// kept spelling: docs/GLOSSARY.md
const QString kMembers = QStringLiteral("Моля  въведете членовете на семейството");

// A card that passes every check.
CardForm ValidForm() {
  // Subgroup id 0 with a name counts as chosen here, while id -1 is what the test uses to break
  // it. The members list and the membersEmpty flag are kept in step, and the members case breaks
  // both together.
  CardForm form;
  form.group = {1, QStringLiteral("Група 1")};
  form.subGroup = {0, QStringLiteral("Без подгрупа")};
  // "0" has no separator, so it reads as a valid amount under both the C and bg_BG locales used
  // below.
  form.income = form.incomeHalfYear = form.incomePerPerson = QStringLiteral("0");
  MemberRow holder;
  holder.type = QStringLiteral("Титуляр");
  holder.name = QStringLiteral("Иван Иванов");
  holder.egn = QStringLiteral("7501010004");
  form.members = {holder};
  form.membersEmpty = false;
  return form;
}
}  // namespace

class TestViewKartValidation : public QObject {
  Q_OBJECT

 private slots:
  // The rows fix the reading rules. Only the locale's own decimal separator is accepted, with at
  // most four decimals, so "0,1234" passes and "0,12345" fails. Blanks around the number are
  // trimmed and a leading minus is allowed. Exponents, unit letters, a second separator, an empty
  // text and a lone separator are all refused.
  void currency_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<double>("value");
    QTest::newRow("bg comma") << "bg_BG" << "1234,56" << true << 1234.56;
    QTest::newRow("bg four decimals") << "bg_BG" << "0,1234" << true << 0.1234;
    QTest::newRow("bg five decimals") << "bg_BG" << "0,12345" << false << 0.0;
    QTest::newRow("bg whole") << "bg_BG" << "1200" << true << 1200.0;
    QTest::newRow("bg blanks around") << "bg_BG" << " 15,5 " << true << 15.5;
    QTest::newRow("bg negative") << "bg_BG" << "-3,5" << true << -3.5;
    QTest::newRow("bg point is not its separator") << "bg_BG" << "12.5" << false << 0.0;
    QTest::newRow("bg two separators") << "bg_BG" << "1,2,3" << false << 0.0;
    QTest::newRow("bg letters") << "bg_BG" << "12лв" << false << 0.0;
    QTest::newRow("bg empty") << "bg_BG" << "" << false << 0.0;
    QTest::newRow("bg separator alone") << "bg_BG" << "," << false << 0.0;
    QTest::newRow("C point") << "C" << "99.99" << true << 99.99;
    QTest::newRow("C comma is not its separator") << "C" << "99,99" << false << 0.0;
    QTest::newRow("C exponent") << "C" << "1e3" << false << 0.0;
  }
  void currency() {
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(double, value);
    // An empty optional means the text was refused. The value column is only compared for rows
    // marked valid.
    const std::optional<double> read = ReadCurrency(text, QLocale(locale));
    QCOMPARE(read.has_value(), valid);
    // QCOMPARE on doubles uses a fuzzy comparison, so 1234.56 read from text matches the literal
    // despite binary rounding.
    if (valid) QCOMPARE(*read, value);
  }

  // Every failing check replaces the message before it: only the last one is shown.
  void lastFailingCheckWins_data() {
    // Each entry in broken names one field that the test damages before validating. An empty list
    // leaves the form valid and expects an empty message.
    QTest::addColumn<QStringList>("broken");
    QTest::addColumn<QString>("message");
    QTest::newRow("valid") << QStringList{} << QString();
    QTest::newRow("group") << QStringList{"group"} << kGroup;
    QTest::newRow("group and subgroup") << QStringList{"group", "subgroup"} << kSubGroup;
    QTest::newRow("group and income") << QStringList{"group", "income"} << kIncome;
    QTest::newRow("income and half year") << QStringList{"income", "halfYear"} << kHalfYear;
    QTest::newRow("half year and per person") << QStringList{"halfYear", "perPerson"} << kPerPerson;
    QTest::newRow("group and no members") << QStringList{"group", "members"} << kMembers;
    QTest::newRow("everything") << QStringList{"group", "subgroup", "income", "halfYear", "perPerson", "members"}
                                << kMembers;
  }
  void lastFailingCheckWins() {
    QFETCH(QStringList, broken);
    QFETCH(QString, message);
    CardForm form = ValidForm();
    // Each damaged value is one its check refuses. Group id -1 has no name; "abc" is not a number;
    // the half-year income is empty; "1.2.3" has two separators under the C locale.
    if (broken.contains("group")) form.group = {-1, QString()};
    if (broken.contains("subgroup")) form.subGroup = {-1, QString()};
    if (broken.contains("income")) form.income = QStringLiteral("abc");
    if (broken.contains("halfYear")) form.incomeHalfYear = QString();
    if (broken.contains("perPerson")) form.incomePerPerson = QStringLiteral("1.2.3");
    if (broken.contains("members")) {
      form.members.clear();
      form.membersEmpty = true;
    }
    // Validation runs under the C locale, so the point is the decimal separator and "0" still
    // passes for the untouched income fields.
    QCOMPARE(CardValidationMessage(form, QLocale::c()), message);
  }
};

// The validation needs no widgets, so a core application without a GUI is enough to run these
// slots.
QTEST_GUILESS_MAIN(TestViewKartValidation)
#include "test_view_kart_validation.moc"
