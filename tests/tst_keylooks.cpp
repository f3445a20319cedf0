// The composer of key, cell and game-field looks. Fragments get short
// distinct texts so that every test sees which fragment went where and in
// which order.
#include "testsupport.h"
#include "keylooks.h"

using namespace keylooks;

namespace {

// Every pressed fragment gets its own short text ending in ";", so a composed look reads as the
// list of fragments it joined, in order: "cs;pbg;" is the character shape followed by the keypress
// background.
PressedFragments pressedFragments()
{
    PressedFragments f;
    f.charShape = QStringLiteral("cs;");
    f.keyShape = QStringLiteral("ks;");
    f.keypressBg = QStringLiteral("pbg;");
    f.keypressBorder = QStringLiteral("pbd;");
    f.finishedBg = QStringLiteral("fbg;");
    f.lowerColor = QStringLiteral("plc;");
    f.upperColor = QStringLiteral("puc;");
    f.lowerFont = QStringLiteral("lf;");
    f.upperFont = QStringLiteral("uf;");
    return f;
}

// Resting fragments reuse the pressed texts where the roles match (cs;, ks;, fbg;, lf;, uf;); each
// letter in `flags` switches on one of the four paint options, and an empty string leaves all four
// off.
RestingFragments restingFragments(const QString &flags)
{
    RestingFragments f;
    f.charShape = QStringLiteral("cs;");
    f.keyShape = QStringLiteral("ks;");
    f.keyBg = QStringLiteral("kbg;");
    f.keyBorder = QStringLiteral("kbd;");
    f.finishedBg = QStringLiteral("fbg;");
    // The blanks around the finished colour show that fragments are joined as they stand, with
    // nothing added or trimmed: a completed unshifted cell's text is expected as " fc; lf;".
    f.finishedColor = QStringLiteral(" fc; ");
    f.lowerColor = QStringLiteral("lc;");
    f.upperColor = QStringLiteral("uc;");
    f.lowerFont = QStringLiteral("lf;");
    f.upperFont = QStringLiteral("uf;");
    f.paintBackground = flags.contains(QLatin1Char('B'));
    f.paintBorder = flags.contains(QLatin1Char('D'));
    f.paintLower = flags.contains(QLatin1Char('L'));
    f.paintUpper = flags.contains(QLatin1Char('U'));
    return f;
}

} // namespace

class TestKeyLooks : public QObject
{
    Q_OBJECT
private slots:
    void pressedLook_data()
    {
        QTest::addColumn<bool>("shifted");
        QTest::addColumn<bool>("completed");
        QTest::addColumn<QString>("cellBackground");
        QTest::addColumn<QString>("text");
        QTest::newRow("unshifted") << false << false << "cs;pbg;" << "plc;lf;";
        QTest::newRow("shifted") << true << false << "cs;pbg;" << "puc;uf;";
        // A completed character keeps its completed cell background.
        QTest::newRow("completed unshifted") << false << true << "cs;fbg;" << "plc;lf;";
        QTest::newRow("completed shifted") << true << true << "cs;fbg;" << "puc;uf;";
    }
    void pressedLook()
    {
        QFETCH(bool, shifted);
        QFETCH(bool, completed);
        QFETCH(QString, cellBackground);
        QFETCH(QString, text);
        // The look depends only on the fragments, the shift state and completion; every row
        // expects the caption to equal the cell text.
        const CharacterLook look = pressed(pressedFragments(), shifted, completed);
        QCOMPARE(look.cellBackground, cellBackground);
        QCOMPARE(look.cellText, text);
        QCOMPARE(look.caption, text);
        // The key face is the same in all four rows (key shape, keypress background, keypress
        // border), whatever the shift or completion.
        QCOMPARE(look.keyFace, QStringLiteral("ks;pbg;pbd;"));
    }

    // Flags: B paint background, D paint border, L paint unshifted
    // characters, U paint shifted characters.
    void restingLook_data()
    {
        QTest::addColumn<QString>("flags");
        QTest::addColumn<bool>("shifted");
        QTest::addColumn<bool>("completed");
        QTest::addColumn<QString>("cellBackground");
        QTest::addColumn<QString>("cellText");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("keyFace");
        QTest::newRow("unshifted at rest") << "" << false << false
                                           << "cs;kbg;" << "lc;lf;" << "lc;lf;" << "ks;kbg;kbd;";
        QTest::newRow("shifted at rest") << "" << true << false
                                         << "cs;kbg;" << "uc;uf;" << "uc;uf;" << "ks;kbg;kbd;";
        // Completion shows on the ABC bar only.
        QTest::newRow("completed unshifted") << "" << false << true
                                             << "cs;fbg;" << " fc; lf;" << "lc;lf;" << "ks;kbg;kbd;";
        QTest::newRow("completed shifted") << "" << true << true
                                           << "cs;fbg;" << " fc; uf;" << "uc;uf;" << "ks;kbg;kbd;";
        // Completion outranks the painted background on the cell (fbg; rather than kpb;), while
        // the face still takes the painted background and border.
        QTest::newRow("completed, painted background") << "B" << false << true
                                                       << "cs;fbg;" << " fc; lf;" << "lc;lf;" << "ks;kpb;kpd;";
        QTest::newRow("painted background") << "B" << true << false
                                            << "cs;kpb;" << "uc;uf;" << "uc;uf;" << "ks;kpb;kpd;";
        // The painted border changes the face, never the cell.
        QTest::newRow("painted border alone") << "D" << false << false
                                              << "cs;kbg;" << "lc;lf;" << "lc;lf;" << "ks;kpb;kpd;";
        QTest::newRow("unshifted paint, unshifted character") << "L" << false << false
                                                             << "cs;kbg;" << "pc;lf;" << "pc;lf;" << "ks;kbg;kbd;";
        // The unshifted paint flag leaves a shifted character in its ordinary upper colour, and
        // the U flag does the same for an unshifted one.
        QTest::newRow("unshifted paint, shifted character") << "L" << true << false
                                                           << "cs;kbg;" << "uc;uf;" << "uc;uf;" << "ks;kbg;kbd;";
        QTest::newRow("shifted paint, shifted character") << "U" << true << false
                                                         << "cs;kbg;" << "pc;uf;" << "pc;uf;" << "ks;kbg;kbd;";
        // A completed character shows the finished colour in its cell but keeps the paint colour
        // on its caption.
        QTest::newRow("completed, shifted paint") << "U" << true << true
                                                  << "cs;fbg;" << " fc; uf;" << "pc;uf;" << "ks;kbg;kbd;";
    }
    void restingLook()
    {
        QFETCH(QString, flags);
        QFETCH(bool, shifted);
        QFETCH(bool, completed);
        // The character's own paint texts (pc;, kpb;, kpd;) differ from every fragment text, so
        // each row shows whether the paint or the fragment won.
        RestingCharacter c;
        c.shifted = shifted;
        c.completed = completed;
        c.paintColor = QStringLiteral("pc;");
        c.keyPaintBackground = QStringLiteral("kpb;");
        c.keyPaintBorder = QStringLiteral("kpd;");
        // QTEST compares each field of the look with the row's column of that name.
        const CharacterLook look = resting(restingFragments(flags), c);
        QTEST(look.cellBackground, "cellBackground");
        QTEST(look.cellText, "cellText");
        QTEST(look.caption, "caption");
        QTEST(look.keyFace, "keyFace");
    }

    // The home-row marks and the space bar caption follow the unshifted
    // paint flag only.
    void homeMarkAndSpaceBar_data()
    {
        QTest::addColumn<QString>("flags");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("face");
        // B and D each switch the space bar's face to the background and border passed in; U
        // changes neither the caption nor the face.
        QTest::newRow("at rest") << "" << "lc;lf;" << "ks;kbg;kbd;";
        QTest::newRow("unshifted paint") << "L" << "mc;lf;" << "ks;kbg;kbd;";
        QTest::newRow("shifted paint") << "U" << "lc;lf;" << "ks;kbg;kbd;";
        QTest::newRow("painted border") << "D" << "lc;lf;" << "ks;spb;spd;";
        QTest::newRow("painted background") << "B" << "lc;lf;" << "ks;spb;spd;";
    }
    void homeMarkAndSpaceBar()
    {
        QFETCH(QString, flags);
        const RestingFragments f = restingFragments(flags);
        // homeMark and spaceBarCaption are checked against the same column, so they must agree for
        // every flag set: the passed colour "mc;" replaces the lower colour only under L.
        QTEST(homeMark(f, QStringLiteral("mc;")), "caption");
        QTEST(spaceBarCaption(f, QStringLiteral("mc;")), "caption");
        QTEST(spaceBarFace(f, QStringLiteral("spb;"), QStringLiteral("spd;")), "face");
    }

    // The field texts are stored by the theme files: blanks matter.
    void fieldStyles_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("style");
        // The expected text is the prefix, the font and the colour joined as they stand, then a
        // fixed " font-size: 24pt; border: none;"; font and colour meet with no blank between
        // them.
        const QString tail = QStringLiteral("font-family: Calibri;color: black; font-size: 24pt; border: none;");
        QTest::newRow("upright") << uprightPrefix() << "background-color: transparent;" + tail;
        // The prefixes differ only in blanks and the italic part: the spaced one ends in a blank
        // after "transparent;", the plain upright one does not.
        QTest::newRow("upright, spaced") << uprightSpacedPrefix() << "background-color: transparent; " + tail;
        QTest::newRow("italic") << italicPrefix()
                                << "background-color: transparent; font-style: italic; " + tail;
    }
    void fieldStyles()
    {
        QFETCH(QString, prefix);
        QTEST(fieldStyle(prefix, QStringLiteral("font-family: Calibri;"), QStringLiteral("color: black;")),
              "style");
    }
};

BRILLORN_TEST_MAIN(TestKeyLooks)
#include "tst_keylooks.moc"
