// The web banner plugin as the main window loads it: the view it makes for
// the banner page, and what it tells of the page.
#include "windows/main/webbannerfactory.h"

#include <QDir>
#include <QPluginLoader>
#include <QTest>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <memory>

class TestWebBannerPlugin : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void view_isABannerAtMediumTextSize();
    void view_saysWhetherItHasThePage_data();
    void view_saysWhetherItHasThePage();

private:
    WebBannerFactory *m_factory = nullptr;
    std::unique_ptr<QWidget> m_window;
};

// Loading goes through QPluginLoader on the built plugin file, whose folder and name come from
// build macros joined as string literals; the instance is cast to the factory interface, and a
// null cast stops the whole test case with the loader's own error text.
void TestWebBannerPlugin::initTestCase()
{
    QPluginLoader loader(QStringLiteral(CAICI_RUNTIME_DIR "/plugins/" CAICI_WEB_BANNER_PLUGIN_FILE));
    m_factory = qobject_cast<WebBannerFactory *>(loader.instance());
    QVERIFY2(m_factory, qPrintable(loader.errorString()));
}

void TestWebBannerPlugin::cleanup()
{
    // The window owns each view made for it (a view's parent is checked to be the window), so
    // resetting it here deletes that test's view before the next test starts.
    m_window.reset();
}

void TestWebBannerPlugin::view_isABannerAtMediumTextSize()
{
    m_window = std::make_unique<QWidget>();
    const QUrl page = QUrl::fromLocalFile(QStringLiteral(CAICI_RUNTIME_DIR "/pages/banner.html"));
    QWidget *widget = m_factory->createView(page, m_window.get(), [](bool) {});
    auto *view = qobject_cast<QWebEngineView *>(widget);
    QVERIFY(view);
    QCOMPARE(view->parentWidget(), m_window.get());
    // The URL is polled until it matches, because the view need not report the page's address the
    // moment createView returns.
    QTRY_COMPARE(view->url(), page);
    // The view is expected to use a default font size of 16, a zoom factor of 1.0, no context menu
    // and no drops.
    QCOMPARE(view->settings()->fontSize(QWebEngineSettings::DefaultFontSize), 16);
    QCOMPARE(view->zoomFactor(), 1.0);
    QCOMPARE(view->contextMenuPolicy(), Qt::NoContextMenu);
    QVERIFY(!view->acceptDrops());
}

void TestWebBannerPlugin::view_saysWhetherItHasThePage_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<bool>("shown");
    QTest::newRow("the banner page") << "pages/banner.html" << true;
    QTest::newRow("a page that is not there") << "pages/none.html" << false;
}

void TestWebBannerPlugin::view_saysWhetherItHasThePage()
{
    QFETCH(QString, page);
    QFETCH(bool, shown);
    m_window = std::make_unique<QWidget>();
    QList<bool> calls;
    const QUrl address = QUrl::fromLocalFile(QDir(QStringLiteral(CAICI_RUNTIME_DIR)).filePath(page));
    QWidget *view = m_factory->createView(address, m_window.get(), [&calls](bool ok) { calls.append(ok); });
    view->resize(624, 128);
    m_window->show();
    // Up to 60 seconds are allowed for the first report of the page loading.
    QTRY_VERIFY_WITH_TIMEOUT(!calls.isEmpty(), 60000);
    // Exactly one report is expected, and its flag must match the row: true for the banner page,
    // false for the missing one. A second report would fail this comparison.
    QCOMPARE(calls, QList<bool>{shown});
    // The title is checked only when the page was found.
    if (shown)
        QCOMPARE(view->property("title").toString(), QStringLiteral("猜词游戏"));
}

QTEST_MAIN(TestWebBannerPlugin)
#include "tst_webbannerplugin.moc"
