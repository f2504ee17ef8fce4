/*
 * Drives WordBankConnection against small temporary SQLite banks made by TempWordBank. The tests
 * check how it opens files, hands out record-set handles, walks rows and reads fields by column
 * name, and runs Statement values (SQL text with bound values) from the statements namespace. A
 * query returns a handle the connection keeps. The handle's rows are walked with moveFirst,
 * moveNext and isAfterLast and read with field or fieldText, and opening a file again drops every
 * handle. walkColumn streams one column through a callback instead of keeping a set, and execute
 * reports success, rows changed and an error text. Many tests read the file directly through
 * TempWordBank to confirm what the connection wrote.
 */
#include "tests/support/banklock.h"
#include "tests/support/tempwordbank.h"
#include "wordbank/statements.h"
#include "wordbank/wordbankconnection.h"

#include <QTest>

using namespace statements;


namespace {

// The fixture bank: IDs 1 to 8 in this order, each counted by characters.
// axb is there to be matched by a_b if _ were taken as a wildcard.
const QStringList fixtureWords{"大象", "长颈鹿", "小猫", "猫头鹰", "打篮球", "100%", "a_b", "axb"};

// The IDs of a record set, walked from its first row.
QList<qint64> idsOf(WordBankConnection &connection, RecordSetHandle handle)
{
    QList<qint64> ids;
    // Starting from moveFirst means a set already walked gives all its rows again; the walk leaves
    // the set after its last row, so a caller reading a field afterwards must move back first.
    connection.moveFirst(handle);
    while (!connection.isAfterLast(handle)) {
        // The value is read by the exact column name "ID" and turned into the qint64 the expected
        // lists use.
        ids.append(connection.field(handle, "ID").toLongLong());
        connection.moveNext(handle);
    }
    return ids;
}

// The values of `column` in every row of a record set, from its first row.
QVariantList columnOf(WordBankConnection &connection, RecordSetHandle handle, const QString &column)
{
    QVariantList values;
    connection.moveFirst(handle);
    while (!connection.isAfterLast(handle)) {
        // Missing columns and NULLs are appended just as field() gives them, so the comparison
        // with walkColumn covers those cases too.
        values.append(connection.field(handle, column));
        connection.moveNext(handle);
    }
    return values;
}

// Values of the same kind that are both NULL or equal.
bool sameValue(const QVariant &a, const QVariant &b)
{
    // typeId is compared so that, for example, an integer 0 and an empty text differ; two invalid
    // variants for a missing column compare equal.
    return a.typeId() == b.typeId() && a.isNull() == b.isNull() && a == b;
}

} // namespace

class TestWordBankConnection : public QObject
{
    Q_OBJECT
private slots:
    void connection_isTheWindowsNamedComponent();
    void open_failureKeepsThePreviousConnectionAndItsRecordSets();
    void open_successReleasesEveryEarlierRecordSet();
    void open_neverCreatesAMissingFile();
    void query_isASnapshotTakenWhenItRan();
    void query_givesZeroOnErrorAndBadHandlesReadAsAfterTheLastRow();
    void query_hasNoLimitAndRequeryKeepsOneRecordSet();
    void walk_movesToTheFirstRowAndStopsAfterTheLast();
    void field_matchesTheColumnNameExactly_data();
    void field_matchesTheColumnNameExactly();
    void field_readsNullAsZeroOrEmptyText();
    void query_statementsSelectTheirRows_data();
    void query_statementsSelectTheirRows();
    void walkColumn_givesWhatTheRecordSetHolds_data();
    void walkColumn_givesWhatTheRecordSetHolds();
    void walkColumn_failsWithAReason();
    void execute_reportsSuccessRowsChangedAndReasons();
    void execute_neverGivesADeletedIdAgain();
    void hostileWords_roundTripWithoutTouchingOtherRows_data();
    void hostileWords_roundTripWithoutTouchingOtherRows();
};

void TestWordBankConnection::connection_isTheWindowsNamedComponent()
{
    // A plain QObject stands in for the window and, as parent, owns and deletes the connection.
    QObject window;
    auto *connection = new WordBankConnection(&window);
    QCOMPARE(connection->objectName(), QStringLiteral("外部数据库1"));
    QCOMPARE(connection->parent(), &window);
    QVERIFY(!connection->isOpen());
    // busyTimeoutMs is static, so it is checked without an open file.
    QCOMPARE(WordBankConnection::busyTimeoutMs(), 15000);
}

void TestWordBankConnection::open_failureKeepsThePreviousConnectionAndItsRecordSets()
{
    TempWordBank bank(fixtureWords);
    WordBankConnection connection(nullptr);
    QVERIFY(connection.open(bank.path()));
    // newestFirst starts on ID 8, axb, the last fixture word.
    const RecordSetHandle handle = connection.query(newestFirst());
    QVERIFY(handle != 0);

    // A failed open sets lastError but leaves the earlier connection open, with its handle still
    // reading the same row.
    QVERIFY(!connection.open(bank.folder() + "/missing.mdb"));
    QVERIFY(!connection.lastError().isEmpty());
    QVERIFY(connection.isOpen());
    QCOMPARE(connection.fieldText(handle, "词语"), QStringLiteral("axb"));
    QVERIFY(connection.query(wholeBank()) != 0); // still on the first file
}

void TestWordBankConnection::open_successReleasesEveryEarlierRecordSet()
{
    TempWordBank bank(fixtureWords);
    WordBankConnection connection(nullptr);
    QVERIFY(connection.open(bank.path()));
    const RecordSetHandle first = connection.query(newestFirst());
    const RecordSetHandle second = connection.query(wholeBank());
    QVERIFY(!connection.isAfterLast(first));
    // Opening again, even the same file, succeeds and drops both earlier sets: each handle then
    // reads as after the last row, with empty text.
    QVERIFY(connection.open(bank.path()));
    QVERIFY(connection.isAfterLast(first));
    QVERIFY(connection.isAfterLast(second));
    QVERIFY(connection.fieldText(first, "词语").isEmpty());
    QCOMPARE(connection.heldRecordSets(), 0);
}

void TestWordBankConnection::open_neverCreatesAMissingFile()
{
    TempWordBank bank;
    // remove() deletes the temporary file, so open has no file to find and must not create one.
    bank.remove();
    WordBankConnection connection(nullptr);
    QVERIFY(!connection.open(bank.path()));
    QVERIFY(!QFile::exists(bank.path()));
}

void TestWordBankConnection::query_isASnapshotTakenWhenItRan()
{
    TempWordBank bank(fixtureWords);
    WordBankConnection connection(nullptr);
    QVERIFY(connection.open(bank.path()));
    const RecordSetHandle before = connection.query(newestFirst());
    bank.insert("新词", "2");          // another program adds a word
    bank.exec("delete from ciyu where ID=1");
    // The earlier handle still gives IDs 8 to 1, keeping the deleted ID 1 and lacking the new ID
    // 9, so its rows were captured when the query ran.
    QCOMPARE(idsOf(connection, before), QList<qint64>({8, 7, 6, 5, 4, 3, 2, 1}));
    const RecordSetHandle after = connection.query(newestFirst());
    // A new query sees the insert as ID 9 and no longer sees ID 1.
    QCOMPARE(idsOf(connection, after), QList<qint64>({9, 8, 7, 6, 5, 4, 3, 2}));
}

void TestWordBankConnection::query_givesZeroOnErrorAndBadHandlesReadAsAfterTheLastRow()
{
    TempWordBank bank(fixtureWords);
    WordBankConnection connection(nullptr);
    // Before open, query returns 0 rather than a handle.
    QCOMPARE(connection.query(wholeBank()), 0); // not open yet
    QVERIFY(connection.open(bank.path()));
    QCOMPARE(connection.query({"select * from nosuchtable", {}}), 0);
    QVERIFY(!connection.lastError().isEmpty());
    // An empty SQL text also yields 0.
    QCOMPARE(connection.query({"", {}}), 0);
    // Zero, an unused number and a negative number all behave as a set already past its last row:
    // moves do nothing, and reads give invalid or empty values.
    for (RecordSetHandle bad : {0, 999999, -1}) {
        QVERIFY(connection.isAfterLast(bad));
        connection.moveFirst(bad);
        connection.moveNext(bad);
        QVERIFY(!connection.field(bad, "ID").isValid());
        QVERIFY(connection.fieldText(bad, "词语").isEmpty());
        QVERIFY(connection.snapshot(bad).isNull());
    }
    // A handle of another connection is not one of this one's.
    WordBankConnection other(nullptr);
    QVERIFY(other.open(bank.path()));
    const RecordSetHandle foreign = other.query(wholeBank());
    QVERIFY(!other.isAfterLast(foreign));
    // This connection holds no set of its own, since every query above failed, so the other
    // connection's handle means nothing to it.
    QVERIFY(connection.isAfterLast(foreign));
}

void TestWordBankConnection::query_hasNoLimitAndRequeryKeepsOneRecordSet()
{
    TempWordBank bank(fixtureWords);
    WordBankConnection connection(nullptr);
    QVERIFY(connection.open(bank.path()));
    // slot starts at 0; requery fills it with a handle the first time and afterwards replaces the
    // set it names.
    RecordSetHandle slot = 0;
    for (int i = 0; i < 100; ++i) {
        connection.requery(slot, search("猫", ""));
        // 猫 appears only in 小猫 (ID 3) and 猫头鹰 (ID 4).
        QCOMPARE(idsOf(connection, slot), QList<qint64>({3, 4}));
    }
    // After 100 requeries only one set is held, so requery releases each set it replaces.
    QCOMPARE(connection.heldRecordSets(), 1);
    QList<RecordSetHandle> kept;
    // Forty sets are then held at once; none is refused with 0, and the last still has all 8 rows.
    for (int i = 0; i < 40; ++i)
        kept.append(connection.query(wholeBank()));
    QVERIFY(!kept.contains(0));
    QCOMPARE(idsOf(connection, kept.last()).size(), fixtureWords.size());
}

void TestWordBankConnection::walk_movesToTheFirstRowAndStopsAfterTheLast()
{
    TempWordBank bank({"甲", "乙"});
    WordBankConnection connection(nullptr);
    QVERIFY(connection.open(bank.path()));
    const RecordSetHandle handle = connection.query(allIdsAscending());
    QCOMPARE(connection.fieldText(handle, "词语"), QStringLiteral("甲")); // a fresh set stands on its first row
    connection.moveNext(handle);
    QCOMPARE(connection.fieldText(handle, "词语"), QStringLiteral("乙"));
    connection.moveNext(handle);
    QVERIFY(connection.isAfterLast(handle));
    // Moving past the end again keeps the handle after the last row rather than wrapping to the
    // first.
    connection.moveNext(handle);
    QVERIFY(connection.isAfterLast(handle));
    QVERIFY(connection.fieldText(handle, "词语").isEmpty());
    connection.moveFirst(handle);
    QCOMPARE(connection.fieldText(handle, "词语"), QStringLiteral("甲"));

    // A query with no rows still gives a non-zero handle, which starts after the last row;
    // moveFirst keeps it there.
    const RecordSetHandle empty = connection.query(findWord("丙"));
    QVERIFY(empty != 0);
    QVERIFY(connection.isAfterLast(empty));
    connection.moveFirst(empty);
    QVERIFY(connection.isAfterLast(empty));
}

void TestWordBankConnection::field_matchesTheColumnNameExactly_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("text");
    QTest::newRow("ID") << "ID" << "1";
    QTest::newRow("词语") << "词语" << "大象";
    QTest::newRow("字数") << "字数" << "2";
    // Column names are matched case-sensitively, so "id" and "Id" give no value although the
    // column is ID.
    QTest::newRow("id in lower case is no column") << "id" << "";
    QTest::newRow("Id is no column") << "Id" << "";
    QTest::newRow("missing column") << "拼音" << "";
    QTest::newRow("empty name") << "" << "";
}

void TestWordBankConnection::field_matchesTheColumnNameExactly()
{
    QFETCH(QString, column);
    QFETCH(QString, text);
    TempWordBank bank(fixtureWords);
    WordBankConnection connection(nullptr);
    QVERIFY(connection.open(bank.path()));
    const RecordSetHandle handle = connection.query(allIdsAscending());
    QCOMPARE(connection.fieldText(handle, column), text);
    // A matching name gives a valid variant; any other name gives an invalid one, with empty text.
    QCOMPARE(connection.field(handle, column).isValid(), !text.isEmpty());
}

void TestWordBankConnection::field_readsNullAsZeroOrEmptyText()
{
    TempWordBank bank;
    // Both columns are NULL here, while the row still gets an ID.
    bank.exec("insert into ciyu(词语,字数) values(null,null)");
    WordBankConnection connection(nullptr);
    QVERIFY(connection.open(bank.path()));
    const RecordSetHandle handle = connection.query(allIdsAscending());
    QVERIFY(!connection.isAfterLast(handle));
    // A NULL word reads as an empty QString, and a NULL count as empty text, or as 0 through
    // toInt.
    QCOMPARE(connection.fieldText(handle, "词语"), QString());
    QCOMPARE(connection.fieldText(handle, "字数"), QString());
    QCOMPARE(connection.field(handle, "字数").toInt(), 0);
}

void TestWordBankConnection::query_statementsSelectTheirRows_data()
{
    QTest::addColumn<Statement>("statement");
    QTest::addColumn<QList<qint64>>("ids");
    QTest::newRow("newest first") << newestFirst() << QList<qint64>{8, 7, 6, 5, 4, 3, 2, 1};
    // On the fixture, newestFirstAfterModify gives the same order as newestFirst.
    QTest::newRow("newest first after modify") << newestFirstAfterModify() << QList<qint64>{8, 7, 6, 5, 4, 3, 2, 1};
    QTest::newRow("whole bank") << wholeBank() << QList<qint64>{1, 2, 3, 4, 5, 6, 7, 8};
    QTest::newRow("all IDs ascending") << allIdsAscending() << QList<qint64>{1, 2, 3, 4, 5, 6, 7, 8};
    QTest::newRow("word by ID") << wordById(3) << QList<qint64>{3};
    QTest::newRow("word by missing ID") << wordById(99) << QList<qint64>{};
    QTest::newRow("find word") << findWord("小猫") << QList<qint64>{3};
    // findWord matches whole words only, and 猫 by itself is no fixture word.
    QTest::newRow("find word matches whole words only") << findWord("猫") << QList<qint64>{};
    QTest::newRow("search neither box") << search("", "") << QList<qint64>{1, 2, 3, 4, 5, 6, 7, 8};
    QTest::newRow("search word anywhere") << search("猫", "") << QList<qint64>{3, 4};
    // Count text "2" picks 大象 (ID 1) and 小猫 (ID 3), the only two-character fixture words.
    QTest::newRow("search count text") << search("", "2") << QList<qint64>{1, 3};
    // Both conditions must hold: 猫头鹰 contains 猫 and has 3 characters, while 小猫 has only 2.
    QTest::newRow("search word and count") << search("猫", "3") << QList<qint64>{4};
    // 长颈鹿 contains 鹿 but has 3 characters, so nothing matches.
    QTest::newRow("search with no match") << search("鹿", "2") << QList<qint64>{};
    // % is taken literally, so only 100% (ID 6) matches, not every word.
    QTest::newRow("search percent matches itself") << search("%", "") << QList<qint64>{6};
    // _ is taken literally, so a_b (ID 7) matches and axb (ID 8) does not.
    QTest::newRow("search underscore matches itself") << search("_", "") << QList<qint64>{7};
    // Upper-case A_B still finds a_b.
    QTest::newRow("search is case-blind for Latin letters") << search("A_B", "") << QList<qint64>{7};
}

void TestWordBankConnection::query_statementsSelectTheirRows()
{
    QFETCH(Statement, statement);
    QFETCH(QList<qint64>, ids);
    TempWordBank bank(fixtureWords);
    WordBankConnection connection(nullptr);
    QVERIFY(connection.open(bank.path()));
    const RecordSetHandle handle = connection.query(statement);
    // Every statement yields a non-zero handle, even one that finds no row.
    QVERIFY(handle != 0);
    QCOMPARE(idsOf(connection, handle), ids);
}

void TestWordBankConnection::walkColumn_givesWhatTheRecordSetHolds_data()
{
    // The same statements as the query test, so the walk is checked against each one.
    query_statementsSelectTheirRows_data();
}

void TestWordBankConnection::walkColumn_givesWhatTheRecordSetHolds()
{
    QFETCH(Statement, statement);
    TempWordBank bank(fixtureWords);
    // An extra all-NULL row, ID 9, brings NULL readings into the comparison for each statement
    // that selects it.
    bank.exec("insert into ciyu(词语,字数) values(null,null)");
    WordBankConnection connection(nullptr);
    QVERIFY(connection.open(bank.path()));
    // Every column by its exact name, and names that are none.
    for (const QString column : {"ID", "词语", "字数", "id", "拼音"}) {
        // The record set is the reference: the walk must give as many values, each with the same
        // type, nullness and value, for real and missing columns alike.
        const QVariantList held = columnOf(connection, connection.query(statement), column);
        QVariantList walked;
        // walkColumn calls the callback once per row with that row's value and returns true on
        // success.
        QVERIFY(connection.walkColumn(statement, column, [&walked](const QVariant &value) { walked.append(value); }));
        QCOMPARE(walked.size(), held.size());
        for (qsizetype i = 0; i < held.size(); ++i) {
            QVERIFY2(sameValue(walked[i], held[i]), qPrintable(QStringLiteral("%1, row %2: %3 / %4")
                                                                   .arg(column)
                                                                   .arg(i)
                                                                   .arg(walked[i].toString(), held[i].toString())));
        }
    }
}

void TestWordBankConnection::walkColumn_failsWithAReason()
{
    TempWordBank bank(fixtureWords);
    WordBankConnection connection(nullptr);
    int rows = 0;
    // count tallies the rows so the test can show that the failing walks below call it for no row.
    const auto count = [&rows](const QVariant &) { ++rows; };
    QVERIFY(!connection.walkColumn(allIdsAscending(), "ID", count)); // not open
    QVERIFY(!connection.lastError().isEmpty());

    QVERIFY(connection.open(bank.path()));
    // A bad statement fails, and lastError names the missing table.
    QVERIFY(!connection.walkColumn({"select * from nosuchtable", {}}, "ID", count));
    QVERIFY2(connection.lastError().contains("nosuchtable"), qPrintable(connection.lastError()));
    // A default Statement with no SQL fails too.
    QVERIFY(!connection.walkColumn({}, "ID", count));
    QCOMPARE(rows, 0);

    {
        // Another program holds the whole bank: the walk waits, then says so.
        const ShortBusyTimeout shortWait(100);
        // The connection is reopened after the shorter wait is set up and before the lock is
        // taken.
        QVERIFY(connection.open(bank.path()));
        const BankLock otherProgram(bank.path());
        QVERIFY(!connection.walkColumn(allIdsAscending(), "ID", count));
        // lastError says the bank is locked, and no row reaches the callback.
        QVERIFY2(connection.lastError().contains("locked"), qPrintable(connection.lastError()));
        QCOMPARE(rows, 0);
    }
    // Once the lock and the short wait are out of scope, the same walk succeeds and counts all 8
    // rows.
    QVERIFY(connection.walkColumn(allIdsAscending(), "ID", count));
    QCOMPARE(rows, fixtureWords.size());
}

void TestWordBankConnection::execute_reportsSuccessRowsChangedAndReasons()
{
    TempWordBank bank(fixtureWords);
    WordBankConnection connection(nullptr);
    // execute before open returns ok false.
    QCOMPARE(connection.execute(insertWord("新", "1")).ok, false); // not open
    QVERIFY(connection.open(bank.path()));

    // The new word gets ID 9, which the update and delete below rely on.
    const ExecuteResult inserted = connection.execute(insertWord("跳绳", "2"));
    QVERIFY(inserted.ok);
    QCOMPARE(inserted.rowsChanged, 1);

    const ExecuteResult updated = connection.execute(updateWord("跳远", "2", "9"));
    QVERIFY(updated.ok);
    QCOMPARE(updated.rowsChanged, 1);

    const ExecuteResult missing = connection.execute(updateWord("跳高", "2", "999"));
    QVERIFY(missing.ok);
    // Updating a missing ID is not an error: ok is true with 0 rows changed.
    QCOMPARE(missing.rowsChanged, 0);

    // An empty ID likewise matches no row rather than failing.
    const ExecuteResult emptyId = connection.execute(deleteWord(""));
    QVERIFY(emptyId.ok);
    QCOMPARE(emptyId.rowsChanged, 0);

    const ExecuteResult rejected = connection.execute({"insert into nosuchtable values(?)", {1}});
    QVERIFY(!rejected.ok);
    QVERIFY(!rejected.error.isEmpty());

    const ExecuteResult deleted = connection.execute(deleteWord("9"));
    QVERIFY(deleted.ok);
    QCOMPARE(deleted.rowsChanged, 1);
    // After ID 9 is deleted, the file holds exactly the fixture words again.
    QCOMPARE(bank.words(), fixtureWords);
}

void TestWordBankConnection::execute_neverGivesADeletedIdAgain()
{
    TempWordBank bank({"甲", "乙"});
    WordBankConnection connection(nullptr);
    QVERIFY(connection.open(bank.path()));
    // ID 2 is the highest at this point, so reusing it would give 2 again; the new row gets 3
    // instead.
    QVERIFY(connection.execute(deleteWord("2")).rowsChanged == 1);
    QVERIFY(connection.execute(insertWord("丙", "1")).ok);
    QCOMPARE(bank.rows().last().id, 3);
}

void TestWordBankConnection::hostileWords_roundTripWithoutTouchingOtherRows_data()
{
    QTest::addColumn<QString>("word");
    QTest::newRow("apostrophe") << "it's";
    QTest::newRow("two apostrophes") << "''";
    QTest::newRow("double quotes") << "\"引号\"";
    QTest::newRow("percent") << "五十%";
    QTest::newRow("underscore") << "下_划";
    QTest::newRow("comment dashes") << "--";
    QTest::newRow("semicolon") << "甲;乙";
    // Quotes, semicolons and comment dashes that would end or extend the statement if the word
    // were pasted into SQL text.
    QTest::newRow("injection") << "x'); delete from ciyu; --";
    QTest::newRow("backslash") << "\\反\\";
    QTest::newRow("emoji") << QStringLiteral("🎉派对");
    // Even this word is inserted with count "9", as execute stores the count text as given.
    QTest::newRow("200 characters") << QString(200, QChar(u'长'));
    // Pasted text can begin with a zero-width no-break space, which SQLite
    // would otherwise take for a byte-order mark and drop.
    QTest::newRow("leading zero-width no-break space") << QStringLiteral("\uFEFF大象");
    QTest::newRow("only zero-width no-break spaces") << QStringLiteral("\uFEFF\uFEFF");
    // U+FFFE first reads to SQLite as a byte-order mark of the other byte
    // order; U+FFFE and U+FFFF anywhere come back from its UTF-16 calls as
    // U+FFFD.
    QTest::newRow("leading noncharacter U+FFFE") << QStringLiteral("\uFFFE大象");
    QTest::newRow("only U+FFFE") << QStringLiteral("\uFFFE");
    QTest::newRow("U+FFFF inside") << QStringLiteral("大\uFFFF象");
    QTest::newRow("U+FFFE after U+FEFF") << QStringLiteral("\uFEFF\uFFFE");
    QTest::newRow("noncharacters of the other planes") << QString::fromUcs4(U"\U0001FFFE猫\U0010FFFF\uFDD0");
}

void TestWordBankConnection::hostileWords_roundTripWithoutTouchingOtherRows()
{
    QFETCH(QString, word);
    TempWordBank bank(fixtureWords);
    const QList<TempWordBank::Row> before = bank.rows();
    WordBankConnection connection(nullptr);
    QVERIFY(connection.open(bank.path()));

    // Each word is inserted with count "9" and gets ID 9, after the eight fixture rows.
    QCOMPARE(connection.execute(insertWord(word, "9")).rowsChanged, 1);
    QCOMPARE(bank.rows().last(), (TempWordBank::Row{9, word, "9"})); // the file holds it as typed
    const RecordSetHandle found = connection.query(findWord(word));
    QCOMPARE(idsOf(connection, found), QList<qint64>({9}));
    // idsOf left the set after its last row, so it is moved back before reading.
    connection.moveFirst(found);
    QCOMPARE(connection.fieldText(found, "词语"), word);
    // The search must find only ID 9, so % and _ in the word are not treated as wildcards that
    // would match fixture rows such as 100% or axb.
    QCOMPARE(idsOf(connection, connection.query(search(word, ""))), QList<qint64>({9}));
    QCOMPARE(idsOf(connection, connection.query(search(word, "9"))), QList<qint64>({9}));

    const QString changed = word + "改";
    // updateWord takes word, count and ID in that order, so the changed word gets count "10".
    QCOMPARE(connection.execute(updateWord(changed, "10", "9")).rowsChanged, 1);
    const RecordSetHandle updated = connection.query(findWord(changed));
    QCOMPARE(connection.fieldText(updated, "字数"), QStringLiteral("10"));
    // The eight earlier rows are unchanged after the insert and update.
    QCOMPARE(bank.rows().mid(0, before.size()), before);

    QCOMPARE(connection.execute(deleteWord("9")).rowsChanged, 1);
    // Deleting ID 9 leaves the file's rows exactly as before.
    QCOMPARE(bank.rows(), before);
}

QTEST_GUILESS_MAIN(TestWordBankConnection)
#include "tst_wordbankconnection.moc"
