#pragma once

#include "platform/programwindow.h"

#include <QPointer>

class PictureBox;
class QComboBox;

// The first window of the program; it stays open for the whole run. The
// player picks the length of a game, starts it, opens the word bank manager
// and reaches the game's home and support pages; the banner page runs across
// the top.
class MainWindow final : public ProgramWindow
{
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);

    void willBeDestroyed() override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void buildControls();
    // Once the window has been painted for the first time: loads the web
    // banner plugin (which takes a while) and starts its view on the page,
    // hidden under the light view until the page has loaded.
    void loadWebBanner();
    // The web view has its page (`shown`) or has nothing to show any more.
    void webBannerShown(bool shown);
    // Puts `view` in the banner's place: its name, geometry, stacking under
    // the strips and Tab stop. Returns the view that was there, unnamed.
    QWidget *showBanner(QWidget *view);

    void timePicked();
    void startGame();
    void startMatch();
    void manageWordBank();
    void openSupportPage();
    void openHomePage();
    // Opens `address` in the browser, or tells the player it could not.
    void openPage(const QUrl &address);

    QComboBox *m_shijian = nullptr;
    QWidget *m_banner = nullptr; // the view in the banner's place: light or web
    QPointer<QWidget> m_webBanner; // the web view, from its creation on
    PictureBox *m_rightStrip = nullptr; // the lowest strip: the banner lies just under it
    bool m_bannerRequested = false;
};
