/*
 * Checks the game's pure helpers against hand-worked values: the countdown seconds worked out from
 * the minutes and the second counter, the answered, correct and hit-rate texts, the conversion of
 * a stored ID value to a 32-bit integer, and the drawing of a word index. Drawing uses a generator
 * and a clock whose tick is set by hand. The draw tests rebuild each expected seed with the
 * counter rule the generator keeps, so they hold only while every draw reseeds from the clock
 * before it takes an output. Each slot builds its own generator and clock. Only the last slot
 * touches the program-wide generator, and it expects that generator never to have been reseeded
 * before.
 */
#include "game/countdown.h"
#include "game/draw.h"
#include "game/results.h"
#include "game/wordidwalk.h"
#include "platform/conversions.h"
#include "platform/randomgenerator.h"
#include "tests/support/standinclock.h"

#include <QBitArray>
#include <QSet>
#include <QTest>

#include <limits>
#include <random>

namespace {

// The generator's first output after it was seeded with `seed`, worked out
// from the formula itself.
quint32 firstOutputAfterSeed(quint32 seed)
{
    // One step of the recurrence, modulo 2^32 because quint32 arithmetic wraps. For example, seed
    // 0 gives state 2531011, and (2531011 >> 16) & 32767 = 38.
    const quint32 state = seed * 214013u + 2531011u;
    // Keeps bits 16 to 30, so one output lies in 0..32767 and can name at most 32768 indices. The
    // 100,000-word row of drawIndex_reachesEveryIndex checks that larger banks are still reached
    // in full.
    return (state >> 16) & 32767u;
}

} // namespace

class TestGameLogic : public QObject
{
    Q_OBJECT
private slots:
    void countdownSeconds_atTheStartAreTheMinutesInSeconds_data();
    void countdownSeconds_atTheStartAreTheMinutesInSeconds();
    void countdownSeconds_areWorkedOutFromTheSecondCounter_data();
    void countdownSeconds_areWorkedOutFromTheSecondCounter();

    void answeredAndCorrectTexts_countTheWords();
    void hitRateText_isTheRateAsARealNumber_data();
    void hitRateText_isTheRateAsARealNumber();

    void idFromValue_convertsEveryKindOfId_data();
    void idFromValue_convertsEveryKindOfId();

    void drawIndex_reseedsAndTakesOneOutputForANormalBank();
    void drawIndex_twoDrawsInOneMillisecondDiffer();
    void drawIndex_reachesEveryIndex_data();
    void drawIndex_reachesEveryIndex();
    void drawIndex_ofAOneWordBankIsAlwaysOne();
    void gameRandomGenerator_isOneForTheWholeProgram();
};

void TestGameLogic::countdownSeconds_atTheStartAreTheMinutesInSeconds_data()
{
    QTest::addColumn<qint32>("minutes");
    QTest::addColumn<QString>("text");
    // A zero-minute game starts from 0 seconds.
    QTest::newRow("0 minutes") << 0 << "0";
    QTest::newRow("1 minute") << 1 << "60";
    QTest::newRow("2 minutes") << 2 << "120";
    QTest::newRow("3 minutes") << 3 << "180";
    QTest::newRow("10 minutes") << 10 << "600";
}

// What the countdown starts from, as it is shown.
void TestGameLogic::countdownSeconds_atTheStartAreTheMinutesInSeconds()
{
    QFETCH(qint32, minutes);
    QFETCH(QString, text);
    // With 0 elapsed ticks the result must be minutes * 60, for example 3 gives 180, printed by
    // integerToText with no padding or grouping.
    QCOMPARE(integerToText(countdownSeconds(minutes, 0)), text);
}

void TestGameLogic::countdownSeconds_areWorkedOutFromTheSecondCounter_data()
{
    QTest::addColumn<qint32>("minutes");
    QTest::addColumn<qint32>("elapsed");
    QTest::addColumn<QString>("after");
    QTest::newRow("first tick of 1 minute") << 1 << 1 << "59";
    QTest::newRow("50th tick of 1 minute leaves 10") << 1 << 50 << "10";
    // Ten seconds left and then nine bracket the tick at which the session starts showing the
    // countdown.
    QTest::newRow("51st tick of 1 minute leaves 9") << 1 << 51 << "9";
    QTest::newRow("60th tick of 1 minute leaves 0") << 1 << 60 << "0";
    QTest::newRow("3 minutes, 171st tick leaves 9") << 3 << 171 << "9";
    // 2 * 60 - 100 = 20, taken from the minutes and the elapsed count alone, with no running total
    // to drift.
    QTest::newRow("computed, not decremented") << 2 << 100 << "20";
    // Here minutes * 60 is beyond qint32, yet the expected text is 2147483647, so the result is
    // held at the largest qint32 and does not wrap.
    QTest::newRow("held within 32 bits") << std::numeric_limits<qint32>::max() << 0 << "2147483647";
}

void TestGameLogic::countdownSeconds_areWorkedOutFromTheSecondCounter()
{
    QFETCH(qint32, minutes);
    QFETCH(qint32, elapsed);
    QFETCH(QString, after);
    QCOMPARE(integerToText(countdownSeconds(minutes, elapsed)), after);
}

void TestGameLogic::answeredAndCorrectTexts_countTheWords()
{
    QCOMPARE(answeredText(5), QStringLiteral("总共5个词语"));
    QCOMPARE(answeredText(0), QStringLiteral("总共0个词语"));
    QCOMPARE(correctText(3), QStringLiteral("猜正确3个词语"));
    QCOMPARE(correctText(0), QStringLiteral("猜正确0个词语"));
    // 1234 checks that the count is written with no thousands separator.
    QCOMPARE(answeredText(1234), QStringLiteral("总共1234个词语"));
}

void TestGameLogic::hitRateText_isTheRateAsARealNumber_data()
{
    QTest::addColumn<qint32>("correct");
    QTest::addColumn<qint32>("answered");
    QTest::addColumn<QString>("text");
    QTest::newRow("3 of 4") << 3 << 4 << QStringLiteral("猜中率：75%");
    // 1/3 comes out with 13 significant digits, and 2/3 rounds its last digit up to 7. Whole rates
    // such as 75 drop the decimal point, so the rate is printed as a general real number, not with
    // fixed decimals.
    QTest::newRow("1 of 3") << 1 << 3 << QStringLiteral("猜中率：33.33333333333%");
    QTest::newRow("2 of 3") << 2 << 3 << QStringLiteral("猜中率：66.66666666667%");
    QTest::newRow("2 of 2") << 2 << 2 << QStringLiteral("猜中率：100%");
    QTest::newRow("0 of 5") << 0 << 5 << QStringLiteral("猜中率：0%");
    // A round with nothing answered must show 0%.
    QTest::newRow("0 of 0") << 0 << 0 << QStringLiteral("猜中率：0%");
    QTest::newRow("3 of 5") << 3 << 5 << QStringLiteral("猜中率：60%");
}

void TestGameLogic::hitRateText_isTheRateAsARealNumber()
{
    QFETCH(qint32, correct);
    QFETCH(qint32, answered);
    QFETCH(QString, text);
    QCOMPARE(hitRateText(correct, answered), text);
}

void TestGameLogic::idFromValue_convertsEveryKindOfId_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<qint32>("id");
    QTest::newRow("byte, unsigned") << QVariant::fromValue(uchar(200)) << 200;
    QTest::newRow("16-bit, sign-extended") << QVariant::fromValue(short(-5)) << -5;
    // 65535 as a ushort reads back as -1, so 16-bit values of either signedness are sign-extended
    // from their bits.
    QTest::newRow("unsigned 16-bit, sign-extended") << QVariant::fromValue(ushort(65535)) << -1;
    QTest::newRow("32-bit") << QVariant(123456) << 123456;
    QTest::newRow("32-bit negative") << QVariant(-7) << -7;
    QTest::newRow("64-bit as SQLite gives it") << QVariant(qlonglong(42)) << 42;
    // 0x100000005 keeps only its low 32 bits, which give 5. Likewise 0xFFFFFFFF read as signed 32
    // bits is -1.
    QTest::newRow("64-bit by its low 32 bits") << QVariant(qlonglong(0x100000005LL)) << 5;
    QTest::newRow("64-bit low 32 bits negative") << QVariant(qlonglong(0xFFFFFFFFLL)) << -1;
    QTest::newRow("double truncated") << QVariant(3.9) << 3;
    QTest::newRow("negative double toward zero") << QVariant(-3.9) << -3;
    QTest::newRow("single truncated") << QVariant::fromValue(7.75f) << 7;
    // 1e12 is past qint32 and stops at 2147483647. Doubles saturate while 64-bit integers wrap by
    // their low bits, so the two follow different rules.
    QTest::newRow("huge double saturates") << QVariant(1e12) << 2147483647;
    // A string of digits still gives 0, because only numeric types convert.
    QTest::newRow("text is no ID") << QVariant(QStringLiteral("12")) << 0;
    // A null qlonglong gives 0, like an empty QVariant.
    QTest::newRow("NULL") << QVariant(QMetaType::fromType<qlonglong>()) << 0;
    QTest::newRow("nothing") << QVariant() << 0;
}

void TestGameLogic::idFromValue_convertsEveryKindOfId()
{
    QFETCH(QVariant, value);
    QFETCH(qint32, id);
    QCOMPARE(idFromValue(value), id);
}

void TestGameLogic::drawIndex_reseedsAndTakesOneOutputForANormalBank()
{
    // The seed is the tick count plus a counter that starts at 0 and moves on
    // by (seed & 255) + 100 with every reseed.
    RandomGenerator generator;
    StandInClock clock;
    quint32 counter = 0;
    // Tick 1 comes twice, yet the counter makes the seeds differ: 0+0 = 0, then 1+100 = 101, then
    // 1+301 = 302. At 4294967000 the counter is 822, and the sum 4294967822 wraps to 526.
    for (quint32 tick : {0u, 1u, 1u, 999u, 123456u, 4294967000u, 77u}) {
        clock.tick = tick;
        const quint32 seed = tick + counter;
        counter += (seed & 255u) + 100u;
        // Indices run from 1 to the word count and are never 0.
        QCOMPARE(drawIndex(generator, clock, 1800), qint32(1 + firstOutputAfterSeed(seed) % 1800));
    }
}

void TestGameLogic::drawIndex_twoDrawsInOneMillisecondDiffer()
{
    RandomGenerator generator;
    StandInClock clock;
    clock.tick = 5000;
    // All 20 draws share one tick, so only the reseed counter can change the seed. More than 15
    // distinct values out of 30000 show that the counter alone spreads them.
    QList<qint32> drawn;
    for (int i = 0; i < 20; ++i)
        drawn.append(drawIndex(generator, clock, 30000));
    QVERIFY2(QSet<qint32>(drawn.begin(), drawn.end()).size() > 15, "draws in one millisecond repeat");
}

void TestGameLogic::drawIndex_reachesEveryIndex_data()
{
    QTest::addColumn<qint32>("wordcount");
    QTest::newRow("5,000 words") << 5000;
    QTest::newRow("32,768 words") << 32768;
    QTest::newRow("100,000 words") << 100000;
}

void TestGameLogic::drawIndex_reachesEveryIndex()
{
    QFETCH(qint32, wordcount);
    RandomGenerator generator;
    StandInClock clock;
    clock.tick = 1000;
    // Indices start at 1, so bit 0 stays unused and one extra bit is needed.
    QBitArray seen(wordcount + 1);
    qint32 missing = wordcount;
    // Enough draws for every index to come up many times over. Between two
    // draws the clock moves on by 0.2 to 5 seconds, as the presses of a
    // player do; a fixed sequence keeps the test repeatable.
    std::minstd_rand pause(20261211);
    std::uniform_int_distribution<quint32> milliseconds(200, 5000);
    // The loop allows at most 40 draws per word and stops early once every index has been seen.
    const qint64 limit = qint64(wordcount) * 40;
    for (qint64 i = 0; i < limit && missing > 0; ++i) {
        clock.tick += milliseconds(pause);
        const qint32 index = drawIndex(generator, clock, wordcount);
        // Every draw must land in 1..wordcount, whatever the seed.
        QVERIFY(index >= 1 && index <= wordcount);
        if (!seen.testBit(index)) {
            seen.setBit(index);
            --missing;
        }
    }
    QCOMPARE(missing, 0);
}

void TestGameLogic::drawIndex_ofAOneWordBankIsAlwaysOne()
{
    RandomGenerator generator;
    StandInClock clock;
    // With one word, 1 + output % 1 is 1 whatever the seed, so no tick may give anything else.
    for (quint32 tick = 0; tick < 300; tick += 7) {
        clock.tick = tick;
        QCOMPARE(drawIndex(generator, clock, 1), 1);
    }
}

void TestGameLogic::gameRandomGenerator_isOneForTheWholeProgram()
{
    // Both calls return the same address, so there is one instance for the whole program.
    QCOMPARE(&gameRandomGenerator(), &gameRandomGenerator());
    // Its reseed counter starts at 0: the first seed is the tick count itself.
    StandInClock clock;
    clock.tick = 4242;
    QCOMPARE(gameRandomGenerator().reseed(clock), 4242u);
    // The second seed is 4242 + (4242 & 255) + 100 = 4242 + 146 + 100 = 4488.
    QCOMPARE(gameRandomGenerator().reseed(clock), 4242u + (4242u & 255u) + 100u);
}

QTEST_APPLESS_MAIN(TestGameLogic)
#include "tst_gamelogic.moc"
