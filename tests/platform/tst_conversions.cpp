/*
 * Unit tests for the text and number conversions in platform/conversions.h: real numbers to text,
 * integers to text, and text to a 32-bit integer. Each conversion has a data function that lists
 * rows and a test function that fetches one row and compares the result. The first test checks
 * that the locale the run asked for is in effect, so the rows below show that the output ignores a
 * comma or other decimal point.
 */
#include "platform/conversions.h"

#include <QTest>

#include <clocale>
#include <limits>

class TestConversions : public QObject
{
    Q_OBJECT
private slots:
    void locale_isTheOneThisRunAsksFor();
    void realToText_givesShortestFormOfThirteenDigits_data();
    void realToText_givesShortestFormOfThirteenDigits();
    void integerToText_isPlainDecimal_data();
    void integerToText_isPlainDecimal();
    void textToInteger_readsLeadingNumber_data();
    void textToInteger_readsLeadingNumber();
};

// This test also runs under German, Russian and Pashto locales named in
// LC_ALL (see CMakeLists.txt). The Qt application made at start-up sets the
// process's locale from it, as it does for the program; the C library then
// writes "," or "٫" as the decimal point, and the numbers below must not.
void TestConversions::locale_isTheOneThisRunAsksFor()
{
    const QByteArray asked = qgetenv("LC_ALL");
    if (asked.isEmpty())
        return; // the run in the machine's own locale
    // Passing null to setlocale only reads the current numeric locale name, which must equal the
    // one named in LC_ALL.
    QCOMPARE(QByteArray(std::setlocale(LC_NUMERIC, nullptr)), asked);
    const QByteArray point = std::localeconv()->decimal_point;
    // On failure the message shows the decimal point that was found.
    QVERIFY2(point != ".", point.constData());
}

void TestConversions::realToText_givesShortestFormOfThirteenDigits_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    // The expected texts follow the %.13g rules: at most 13 significant digits, trailing zeros and
    // a bare point dropped, and an exponent once it is below -4 or at least 13.
    QTest::newRow("one and a half") << 1.5 << "1.5";
    QTest::newRow("180.0 drops its point") << 180.0 << "180";
    QTest::newRow("60.0") << 60.0 << "60";
    // 66.666… is cut at its thirteenth significant digit, two before the point and eleven after,
    // and the last one rounds up to 7.
    QTest::newRow("two thirds of 100") << 2.0 / 3.0 * 100.0 << "66.66666666667";
    QTest::newRow("100 / 3") << 100.0 / 3.0 << "33.33333333333";
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("0.0001 stays plain") << 0.0001 << "0.0001";
    QTest::newRow("0.00001 takes an exponent") << 0.00001 << "1e-05";
    // Thirteen nines is the largest whole number that still fits in 13 digits without an exponent.
    QTest::newRow("just below 1e13 stays plain") << 9999999999999.0 << "9999999999999";
    QTest::newRow("1e13 takes an exponent") << 1e13 << "1e+13";
    QTest::newRow("negative whole") << -120.0 << "-120";
    QTest::newRow("negative fraction") << -2.5 << "-2.5";
    QTest::newRow("negative third") << -1.0 / 3.0 << "-0.3333333333333";
}

void TestConversions::realToText_givesShortestFormOfThirteenDigits()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(realToText(value), text);
}

void TestConversions::integerToText_isPlainDecimal_data()
{
    QTest::addColumn<qint64>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << qint64(0) << "0";
    QTest::newRow("positive") << qint64(600) << "600";
    QTest::newRow("negative") << qint64(-42) << "-42";
    // The lowest 32-bit value, widened to qint64, still prints with its sign and all ten digits.
    QTest::newRow("lowest 32-bit") << qint64(std::numeric_limits<qint32>::min()) << "-2147483648";
}

void TestConversions::integerToText_isPlainDecimal()
{
    QFETCH(qint64, value);
    QFETCH(QString, text);
    QCOMPARE(integerToText(value), text);
}

void TestConversions::textToInteger_readsLeadingNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint32>("value");
    // The texts 1 to 10, as a list of minutes would give them, read back as their numbers.
    for (int minutes = 1; minutes <= 10; ++minutes)
        QTest::addRow("combo item %d", minutes) << QString::number(minutes) << minutes;
    // Reading skips leading blanks, takes one sign only when a digit follows it directly, stops at
    // the first non-digit, and gives 0 when there is no digit.
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("blanks only") << "   " << 0;
    QTest::newRow("blanks, digits, letters") << "  42abc" << 42;
    QTest::newRow("negative") << "-7" << -7;
    QTest::newRow("plus sign") << "+8" << 8;
    QTest::newRow("letters first") << "abc" << 0;
    QTest::newRow("sign without digits") << "-" << 0;
    QTest::newRow("digits stop at a point") << "2.9" << 2;
    // Full-width digits and signs read as their ASCII counterparts, even when they are mixed with
    // ASCII digits in one number.
    QTest::newRow("full-width ten") << QStringLiteral("１０") << 10;
    QTest::newRow("full-width minus three") << QStringLiteral("－３") << -3;
    QTest::newRow("full-width plus") << QStringLiteral("＋５") << 5;
    QTest::newRow("mixed widths") << QStringLiteral("1０") << 10;
    QTest::newRow("blank between sign and digits") << "- 4" << 0;
    // 99999999999 is larger than 2147483647, so the result is clamped to the qint32 limit instead
    // of wrapping.
    QTest::newRow("too large saturates") << "99999999999" << std::numeric_limits<qint32>::max();
    QTest::newRow("too small saturates") << "-99999999999" << std::numeric_limits<qint32>::min();
}

void TestConversions::textToInteger_readsLeadingNumber()
{
    QFETCH(QString, text);
    QFETCH(qint32, value);
    QCOMPARE(textToInteger(text), value);
}

QTEST_GUILESS_MAIN(TestConversions)
#include "tst_conversions.moc"
