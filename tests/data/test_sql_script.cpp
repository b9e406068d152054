// Splitting the schema script into statements.
#include <QtTest>

#include "data/schema/register_setup.h"
#include "data/schema/sql_script.h"

class TestSqlScript : public QObject {
  Q_OBJECT
 private slots:
  // Semicolons inside the block comment, the line comment and the string literal do not split. SET
  // TERM switches the terminator to ^ so the trigger body stays whole; the SET TERM lines yield no
  // statement, and terminators and comments are dropped, leaving four statements.
  void splitsOnTerminatorsCommentsAndSetTerm() {
    const QString script = QStringLiteral(
        "/* header; with a semicolon */\n"
        "CREATE TABLE A (X INTEGER); -- comment; here\n"
        "INSERT INTO A VALUES ('a;b');\n"
        "SET TERM ^ ;\n"
        "CREATE TRIGGER T FOR A BEFORE INSERT AS BEGIN NEW.X = 1; END^\n"
        "SET TERM ; ^\n"
        "DROP TABLE A;\n");
    const QStringList statements = SplitSqlScript(script);
    QCOMPARE(statements.size(), 4);
    QCOMPARE(statements[0], QStringLiteral("CREATE TABLE A (X INTEGER)"));
    QCOMPARE(statements[1], QStringLiteral("INSERT INTO A VALUES ('a;b')"));
    QCOMPARE(statements[2], QStringLiteral("CREATE TRIGGER T FOR A BEFORE INSERT AS BEGIN NEW.X = 1; END"));
    QCOMPARE(statements[3], QStringLiteral("DROP TABLE A"));
  }

  void schemaScriptHasEveryTable() {
    // The check matches "CREATE TABLE name (" with one blank, in the text of the split schema
    // script.
    const QString all = SplitSqlScript(QString::fromUtf8(RegisterSchemaScript())).join(u'\n');
    for (const char* table : {"RGS_CARD", "RGS_PERSON", "NOM", "INF_LOG", "USERS", "KLAS_NOM"})
      QVERIFY2(all.contains(QStringLiteral("CREATE TABLE %1 (").arg(QLatin1String(table))), table);
  }

  // The statement that creates an object is found by its whole name, whatever the case and
  // the blanks; a name that only begins another object's name finds nothing.
  void findsTheStatementThatCreatesAnObject() {
    QVERIFY(SchemaCreateStatement(QStringLiteral("TABLE"), QStringLiteral("REGISTER_CURRENCY"))
                .startsWith(QStringLiteral("CREATE TABLE REGISTER_CURRENCY (")));
    QVERIFY(SchemaCreateStatement(QStringLiteral("table"), QStringLiteral("klas_nom")).contains(QStringLiteral("KLAS_NOM")));
    QVERIFY(SchemaCreateStatement(QStringLiteral("TRIGGER"), QStringLiteral("RGS_PERSON_AI_COUNT")).contains(QStringLiteral("AFTER INSERT")));
    // RGS_PERSON_AI only begins RGS_PERSON_AI_COUNT, so there is no match; RGS_CARD is found only
    // as a table, not as a trigger.
    QVERIFY(SchemaCreateStatement(QStringLiteral("TRIGGER"), QStringLiteral("RGS_PERSON_AI")).isEmpty());
    QVERIFY(SchemaCreateStatement(QStringLiteral("TABLE"), QStringLiteral("RGS")).isEmpty());
    QVERIFY(SchemaCreateStatement(QStringLiteral("TRIGGER"), QStringLiteral("RGS_CARD")).isEmpty());
    // SET TERM matches regardless of case and doubled blanks, and "A; B" stays one statement under
    // the ^ terminator.
    QCOMPARE(SplitSqlScript(QStringLiteral("set  term ^ ;\nA; B^\n")), QStringList{QStringLiteral("A; B")});
  }
};

QTEST_GUILESS_MAIN(TestSqlScript)
#include "test_sql_script.moc"
