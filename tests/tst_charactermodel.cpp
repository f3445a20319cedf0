/*
 * Tests the character model, which maps a toolkit key code and its modifiers to a KeyPress whose
 * kind is Character, Space or None and whose index points into a fixed character table. The data
 * rows carry key codes, modifiers and kinds as plain ints, which the test function casts back
 * before calling keyPress. Two further tests walk the whole table: one checks that each character
 * is recovered from the key code the toolkit reports for it, the other that the 47 numbered keys
 * each hold one unshifted and one shifted character.
 */
#include "testsupport.h"
#include "charactermodel.h"

using namespace charmodel;

class TestCharacterModel : public QObject
{
    Q_OBJECT
private slots:
    void keyPressToCharacter_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("index");
        // The columns are int, so modifiers and kinds are stored as ints here and cast back at the
        // keyPress call.
        const int none = Qt::NoModifier, shift = Qt::ShiftModifier;
        const int ch = KeyPress::Character, nothing = KeyPress::None;
        QTest::newRow("a") << int(Qt::Key_A) << none << ch << 0;
        QTest::newRow("Shift+a is A") << int(Qt::Key_A) << shift << ch << 26;
        // Shift selects the capital only on its own: with Control, Alt or the keypad flag also
        // set, the letter stays lowercase, as the next rows show.
        QTest::newRow("Shift+Ctrl+a is a") << int(Qt::Key_A) << int(Qt::ShiftModifier | Qt::ControlModifier) << ch << 0;
        QTest::newRow("Ctrl+a is a") << int(Qt::Key_A) << int(Qt::ControlModifier) << ch << 0;
        QTest::newRow("Alt+Shift+z is z") << int(Qt::Key_Z) << int(Qt::AltModifier | Qt::ShiftModifier) << ch << 25;
        QTest::newRow("Shift+z is Z") << int(Qt::Key_Z) << shift << ch << 51;
        QTest::newRow("keypad Shift+a is a") << int(Qt::Key_A) << int(Qt::ShiftModifier | Qt::KeypadModifier) << ch << 0;
        QTest::newRow("grave") << int(Qt::Key_QuoteLeft) << none << ch << 52;
        // Digits follow the grave at 52, so 1 is 53 and 0 is 53 + 9 = 62.
        QTest::newRow("1") << int(Qt::Key_1) << none << ch << 53;
        QTest::newRow("0") << int(Qt::Key_0) << none << ch << 62;
        QTest::newRow("=") << int(Qt::Key_Equal) << none << ch << 64;
        // Symbols are recognised by their own key code, so the modifiers make no difference, as
        // the next row shows.
        QTest::newRow("Shift+1 arrives as !") << int(Qt::Key_Exclam) << shift << ch << 66;
        QTest::newRow("! without modifiers") << int(Qt::Key_Exclam) << none << ch << 66;
        QTest::newRow("tilde") << int(Qt::Key_AsciiTilde) << shift << ch << 65;
        QTest::newRow("plus") << int(Qt::Key_Plus) << shift << ch << 77;
        // Keypad keys give the same indices as the matching main keys, for example minus at 63 and
        // plus at 77.
        QTest::newRow("keypad minus") << int(Qt::Key_Minus) << int(Qt::KeypadModifier) << ch << 63;
        QTest::newRow("keypad 5") << int(Qt::Key_5) << int(Qt::KeypadModifier) << ch << 57;
        QTest::newRow("keypad plus") << int(Qt::Key_Plus) << int(Qt::KeypadModifier) << ch << 77;
        QTest::newRow("keypad slash") << int(Qt::Key_Slash) << int(Qt::KeypadModifier) << ch << 85;
        QTest::newRow("[") << int(Qt::Key_BracketLeft) << none << ch << 78;
        QTest::newRow("backslash") << int(Qt::Key_Backslash) << none << ch << 80;
        QTest::newRow("apostrophe") << int(Qt::Key_Apostrophe) << none << ch << 82;
        QTest::newRow("{") << int(Qt::Key_BraceLeft) << shift << ch << 86;
        QTest::newRow("bar") << int(Qt::Key_Bar) << shift << ch << 88;
        QTest::newRow("double quote") << int(Qt::Key_QuoteDbl) << shift << ch << 90;
        QTest::newRow("?") << int(Qt::Key_Question) << shift << ch << 93;
        QTest::newRow("space") << int(Qt::Key_Space) << none << int(KeyPress::Space) << -1;
        // Lowercase ASCII codes are not letters here, because the toolkit reports a letter by its
        // uppercase code.
        QTest::newRow("code 97") << 97 << none << nothing << -1;
        QTest::newRow("code 122") << 122 << none << nothing << -1;
        QTest::newRow("Shift") << int(Qt::Key_Shift) << shift << nothing << -1;
        QTest::newRow("Tab") << int(Qt::Key_Tab) << none << nothing << -1;
        QTest::newRow("Backtab") << int(Qt::Key_Backtab) << shift << nothing << -1;
        QTest::newRow("Return") << int(Qt::Key_Return) << none << nothing << -1;
        QTest::newRow("Left") << int(Qt::Key_Left) << none << nothing << -1;
        QTest::newRow("F1") << int(Qt::Key_F1) << none << nothing << -1;
        // Keys whose character is not in the table give kind None and index -1.
        QTest::newRow("pound sign") << int(Qt::Key_sterling) << shift << nothing << -1;
        QTest::newRow("code 127") << 127 << none << nothing << -1;
    }
    void keyPressToCharacter()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, kind);
        QFETCH(int, index);
        const KeyPress press = keyPress(key, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(int(press.kind), kind);
        QCOMPARE(press.index, index);
    }

    // Every character comes back from the key code the toolkit reports for it.
    void everyCharacterRoundTrips()
    {
        // The table is a NUL-terminated string whose length must equal characterCount.
        QCOMPARE(int(qstrlen(characters)), characterCount);
        for (int i = 0; i < characterCount; ++i) {
            const QChar c = character(i);
            const bool letter = c.isLetter();
            // Builds the event the toolkit would send: the uppercase code for any letter, with
            // Shift only for a capital.
            const int code = letter ? c.toUpper().unicode() : c.unicode();
            const auto mods = letter && c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier;
            const KeyPress press = keyPress(code, mods);
            QVERIFY2(press.kind == KeyPress::Character && press.index == i, qPrintable(QString(c)));
            QCOMPARE(indexOf(c), i);
        }
    }

    // Each of the 47 keys carries one unshifted and one shifted character.
    void keysAndPartners()
    {
        // Counts how many times each index is claimed by a key.
        QVector<int> seen(characterCount, 0);
        for (int k = 1; k <= characterKeyCount; ++k) {
            const int lower = unshiftedIndexOfKey(k), upper = shiftedIndexOfKey(k);
            QVERIFY(!isShifted(lower));
            QVERIFY(isShifted(upper));
            QCOMPARE(keyNumber(lower), k);
            QCOMPARE(keyNumber(upper), k);
            QCOMPARE(partner(lower), upper);
            QCOMPARE(partner(upper), lower);
            ++seen[lower];
            ++seen[upper];
        }
        // Every index is claimed exactly once, and the 47 keys make 94 claims, so characterCount
        // must be 94.
        QVERIFY(std::all_of(seen.begin(), seen.end(), [](int n) { return n == 1; }));
        // Spot checks of the key layout: key 1 is a/A, 27 is `/~, 42 is \/|, 47 is //?.
        QCOMPARE(character(unshiftedIndexOfKey(27)), QChar('`'));
        QCOMPARE(character(shiftedIndexOfKey(27)), QChar('~'));
        QCOMPARE(character(shiftedIndexOfKey(42)), QChar('|'));
        QCOMPARE(character(shiftedIndexOfKey(47)), QChar('?'));
        // Key numbers run from 1 to 47, so any number outside that range gives -1.
        QCOMPARE(unshiftedIndexOfKey(0), -1);
        QCOMPARE(unshiftedIndexOfKey(48), -1);
    }
};

BRILLORN_TEST_MAIN(TestCharacterModel)
#include "tst_charactermodel.moc"
