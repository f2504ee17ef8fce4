#include "platform/qtshell.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// QtShell opens addresses with the desktop's opener (xdg-open) and tells
// whether it could: a stand-in opener, first on the PATH, answers here.
class TestQtShell : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase() { qputenv("PATH", m_path); }
    void openAddress_tellsWhetherTheOpenerCould_data();
    void openAddress_tellsWhetherTheOpenerCould();

private:
    QTemporaryDir m_folder;
    QByteArray m_path;
};

void TestQtShell::initTestCase()
{
    QVERIFY(m_folder.isValid());
    m_path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(m_folder.path()) + ':' + m_path);
}

void TestQtShell::openAddress_tellsWhetherTheOpenerCould_data()
{
    QTest::addColumn<QString>("script"); // what the stand-in opener does after noting its address
    QTest::addColumn<bool>("opened");
    QTest::newRow("a browser opened it") << "exit 0" << true;
    QTest::newRow("no browser to open it with") << "exit 3" << false;
    QTest::newRow("the browser's opener failed") << "exit 4" << false;
    QTest::newRow("the opener waits for the browser it started") << "sleep 5" << true;
    QTest::newRow("the opener crashed") << "kill -SEGV $$" << false;
}

void TestQtShell::openAddress_tellsWhetherTheOpenerCould()
{
    QFETCH(QString, script);
    QFETCH(bool, opened);
    const QString asked = m_folder.filePath(QStringLiteral("asked"));
    QFile::remove(asked);
    QFile opener(m_folder.filePath(QStringLiteral("xdg-open")));
    QVERIFY(opener.open(QIODevice::WriteOnly | QIODevice::Truncate));
    opener.write(QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > '%1'\n%2\n").arg(asked, script).toUtf8());
    opener.close();
    QVERIFY(opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

    const QUrl address = QUrl::fromLocalFile(m_folder.filePath(QStringLiteral("pages/home.html")));
    QElapsedTimer waited;
    waited.start();
    QCOMPARE(QtShell().openAddress(address), opened);
    // An opener still running is not waited for long: the window stays alive.
    QVERIFY2(waited.elapsed() < 3000, qPrintable(QString::number(waited.elapsed())));
    QFile said(asked);
    QVERIFY(said.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(said.readAll()), address.toString(QUrl::FullyEncoded));
}

QTEST_MAIN(TestQtShell)
#include "tst_qtshell.moc"
