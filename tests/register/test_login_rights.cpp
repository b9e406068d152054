// Rights levels from the rights group and the test each command makes of the level.
#include <QtTest>

#include "recording_messages.h"
#include "register/rights.h"

class TestLoginRights : public QObject {
  Q_OBJECT
 private slots:
  // Each row pairs a group name with the level RightsLevelOf must return and a seven-character
  // mask of the commands that level allows. The mask has one letter per command in the order
  // listed above, with '-' where the command is refused.
  void levelsAndCommands_data() {
    QTest::addColumn<QString>("group");
    QTest::addColumn<RightsLevel>("level");
    // register, rank, compare names, edit cards, settings, correct EGN, administrator
    QTest::addColumn<QString>("allowed");
    QTest::newRow("USER1") << "USER1" << RightsLevel::User1 << "RKNESGA";
    QTest::newRow("USER2") << "USER2" << RightsLevel::User2 << "RKNE-G-";
    QTest::newRow("USER3") << "USER3" << RightsLevel::User3 << "RK-----";
    QTest::newRow("USER4") << "USER4" << RightsLevel::User4 << "R------";
    QTest::newRow("USER6") << "USER6" << RightsLevel::User6 << "-------";
    // From here on the name must match exactly: an unknown, empty, lower-case or padded name gives
    // NoGroup, and the masks show that NoGroup allows the same commands as USER2.
    QTest::newRow("USER5 is no group") << "USER5" << RightsLevel::NoGroup << "RKNE-G-";
    QTest::newRow("empty") << "" << RightsLevel::NoGroup << "RKNE-G-";
    QTest::newRow("lower case") << "user1" << RightsLevel::NoGroup << "RKNE-G-";
    QTest::newRow("trailing blank") << "USER1 " << RightsLevel::NoGroup << "RKNE-G-";
  }
  void levelsAndCommands() {
    QFETCH(QString, group);
    QFETCH(RightsLevel, level);
    QFETCH(QString, allowed);
    QCOMPARE(RightsLevelOf(group), level);
    // Builds the mask in the same column order as the data, so one QCOMPARE shows every command's
    // answer at once. For example, User3 gives "RK-----".
    const QString actual = QString(CanRegister(level) ? u'R' : u'-') + (CanRank(level) ? u'K' : u'-') +
                           (CanCompareNames(level) ? u'N' : u'-') + (CanEditCards(level) ? u'E' : u'-') +
                           (CanEditSettings(level) ? u'S' : u'-') + (CanCorrectEgn(level) ? u'G' : u'-') +
                           (IsAdministrator(level) ? u'A' : u'-');
    QCOMPARE(actual, allowed);
  }

  void refusalMessage() {
    RecordingMessages messages;
    // A null parent is passed; the RecordingMessages object created just before records the one
    // message, which is then checked field by field.
    ShowNoRightsMessage(nullptr);
    QCOMPARE(messages.shown.size(), size_t(1));
    QCOMPARE(messages.shown[0].text, QStringLiteral("Потребителят не разполага с достатъчно права"));
    QCOMPARE(messages.shown[0].caption, QStringLiteral("Грешка"));
    QCOMPARE(messages.shown[0].buttons, MessageButtons::Ok);
  }
};

QTEST_MAIN(TestLoginRights)
#include "test_login_rights.moc"
