#include "game/gamewindow.h"

#include "app/gamestate.h"
#include "audience/audiencescreen.h"
#include "game/answerbutton.h"
#include "game/fullscreenmemory.h"
#include "game/gamefont.h"
#include "game/gamelayout.h"
#include "game/pausabletimer.h"
#include "game/resultwindow.h"
#include "platform/conversions.h"
#include "platform/shell.h"
#include "platform/windowplacement.h"
#include "platform/windows.h"
#include "wordbank/wordbankconnection.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QScreen>
#include <QLabel>
#include <QScreen>
#include <QShortcut>
#include <QTimer>

#include <cmath>

namespace {

QString emptyBankMessage()
{
    return QStringLiteral("词库中还没有词语，请先在“管理词库”中添加！");
}

QLabel *gameLabel(const char *name, const QString &text, const QRect &geometry, int pixelSize,
                  const QColor &colour, Qt::Alignment alignment, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromUtf8(name));
    // A word is shown exactly as typed: never read as markup, which would
    // hide characters or load pictures.
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(geometry);
    label->setFont(heitiBold(pixelSize));
    label->setAlignment(alignment);
    label->setWordWrap(false);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

// "静音" is small and grey, beside the countdown: a note for the player, not
// for the room. The grey keeps a contrast above 4.5:1 on the white.
QColor mutedGrey()
{
    return QColor(0x70, 0x70, 0x70);
}

QFont mutedFont(int pixelSize)
{
    QFont font = heitiBold(pixelSize);
    font.setBold(false);
    return font;
}

// The buttons' text grows with the full-screen view; in the window it is the
// ordinary one.
void scaleButtonText(QWidget *button, qreal scale)
{
    if (scale == 1.0) {
        button->setFont(QFont());
        return;
    }
    QFont font = button->parentWidget()->font();
    if (font.pixelSize() > 0)
        font.setPixelSize(int(std::lround(font.pixelSize() * scale)));
    else
        font.setPointSizeF(font.pointSizeF() * scale);
    button->setFont(font);
}

} // namespace

GameWindow::GameWindow(QWidget *owner, const Clock &clock, RandomGenerator &generator, Sound &sound)
    : ProgramWindow(owner)
    , m_sound(sound)
{
    setObjectName(QStringLiteral("gamewindow"));
    setWindowTitle(QStringLiteral("猜词进行中..."));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setFixedOuterSize(898, 570);
    QPalette background = palette();
    background.setColor(QPalette::Window, Qt::white);
    setPalette(background);
    setAutoFillBackground(true);

    const GameLayout layout = windowedLayout();
    xianshibiaoqian = gameLabel("xianshibiaoqian", QStringLiteral("标签"), layout.word, layout.wordLargest, Qt::black,
                                Qt::AlignCenter, this);
    // While paused the word hides behind this, in the same place and look.
    zanting = gameLabel("zanting", QStringLiteral("暂停"), layout.word, layout.wordLargest, Qt::black,
                        Qt::AlignCenter, this);
    zanting->setVisible(false);
    daojishi = gameLabel("daojishi", QStringLiteral("标签"), layout.countdown, layout.countdownPixelSize, Qt::red,
                         Qt::AlignLeft | Qt::AlignVCenter, this);
    daojishi->setVisible(false);
    // Shows whenever the sound is off, also while the countdown is hidden.
    jingyin = gameLabel("jingyin", QStringLiteral("静音"), layout.muted, layout.mutedPixelSize, mutedGrey(),
                        Qt::AlignLeft | Qt::AlignVCenter, this);
    jingyin->setFont(mutedFont(layout.mutedPixelSize));
    jingyin->setAccessibleName(QStringLiteral("静音"));
    showMuted();

    zhengquebtn = new AnswerButton(QStringLiteral("正确"), this);
    zhengquebtn->setObjectName(QStringLiteral("zhengquebtn"));
    zhengquebtn->setGeometry(layout.guessed);
    tiaoguobtn = new AnswerButton(QStringLiteral("跳过"), this);
    tiaoguobtn->setObjectName(QStringLiteral("tiaoguobtn"));
    tiaoguobtn->setGeometry(layout.passed);
    setTabOrder(zhengquebtn, tiaoguobtn);
    // A press of a button and its keys take the same way into the session.
    connect(zhengquebtn, &AnswerButton::leftButtonDown, this, &GameWindow::answerGuessed);
    connect(tiaoguobtn, &AnswerButton::leftButtonDown, this, &GameWindow::answerPassed);
    addKeys({Qt::Key_PageDown, Qt::Key_Right, Qt::Key_Down}, &GameWindow::answerGuessed);
    addKeys({Qt::Key_PageUp, Qt::Key_Left, Qt::Key_Up}, &GameWindow::answerPassed);
    addKeys({Qt::Key_B, Qt::Key_Period}, &GameWindow::togglePause);
    addKeys({Qt::Key_F11}, &GameWindow::toggleFullScreen);
    addKeys({Qt::Key_M}, &GameWindow::toggleSound);
    addKeys({Qt::Key_F7}, &GameWindow::toggleAudience);
    addKeys({(Qt::SHIFT | Qt::Key_F7).toCombined()}, &GameWindow::switchAudienceMode);

    waibushujuku1 = new WordBankConnection(this);

    m_session = new GameSession(*waibushujuku1, gameState(), clock, generator, this);
    connect(m_session, &GameSession::wordShown, this, &GameWindow::showWord);
    connect(m_session, &GameSession::countdownChanged, this, &GameWindow::showCountdown);
    connect(m_session, &GameSession::pausedChanged, this, &GameWindow::showPaused);
    connect(m_session, &GameSession::answerGiven, this, &GameWindow::soundAnswer);
    connect(m_session, &GameSession::ended, this, &GameWindow::gameEnded);

    // The room's view of the game on a second screen, when there is one.
    m_audience = new AudienceScreen(this, clock);
    m_audience->follow(this, m_session);

    // A precise timer keeps a ten-minute game from drifting.
    shizhong1 = new QTimer(this);
    shizhong1->setObjectName(QStringLiteral("时钟1"));
    shizhong1->setTimerType(Qt::PreciseTimer);
    shizhong1->setInterval(1000);
    connect(shizhong1, &QTimer::timeout, this, &GameWindow::tick);
    m_pausableTimer = new PausableTimer(shizhong1);
    // Every message of the game and the results come with the countdown
    // stopped: nothing may open over them.
    connect(m_session, &GameSession::countdownStopped, shizhong1, &QTimer::stop);
    shizhong1->start();
}

void GameWindow::addKeys(std::initializer_list<int> keys, void (GameWindow::*action)())
{
    for (int key : keys) {
        // A key held down answers once: a clicker's button held a moment too
        // long must not skip a row of words.
        auto *shortcut = new QShortcut(QKeySequence(key), this);
        shortcut->setAutoRepeat(false);
        connect(shortcut, &QShortcut::activated, this, action);
    }
}

void GameWindow::setMatchTurn(const DrawPool &pool)
{
    m_matchTurn = true;
    m_session->setDrawPool(pool);
    xianshibiaoqian->clear();
}

void GameWindow::startRound()
{
    if (m_session->phase() != GameSession::Phase::NotStarted)
        return;
    if (m_session->start())
        m_sound.load(this);
}

void GameWindow::setTeamNote(const QString &text, const QColor &colour)
{
    if (!duiwu) {
        duiwu = new QLabel(this);
        duiwu->setObjectName(QStringLiteral("duiwu"));
        duiwu->setTextFormat(Qt::PlainText);
        tishi = new QLabel(this);
        tishi->setObjectName(QStringLiteral("tishi"));
        tishi->setTextFormat(Qt::PlainText);
        tishi->setVisible(false);
    }
    duiwu->setText(text);
    duiwu->setAccessibleName(text);
    QPalette palette = duiwu->palette();
    palette.setColor(QPalette::WindowText, colour);
    duiwu->setPalette(palette);
    layOut();
}

void GameWindow::showNotice(const QString &text)
{
    if (!tishi)
        setTeamNote(QString(), Qt::black);
    tishi->setText(text);
    tishi->setAccessibleName(text);
    tishi->setVisible(true);
    tishi->raise();
    layOut();
    QTimer::singleShot(5000, tishi, [label = tishi] { label->setVisible(false); });
}

void GameWindow::startFullScreenOn(QScreen *screen)
{
    if (!screen)
        return;
    // Back from the full-screen view, the window stands in the middle of that screen.
    const QRect area = screen->availableGeometry();
    m_windowedGeometry = QRect(QPoint(), size());
    m_windowedGeometry.moveCenter(area.center());
    prepareFullScreen(this, screen);
    layOut();
}

void GameWindow::created()
{
    setWindowTitle(QStringLiteral("计时") + integerToText(gameState().gameminutes) + QStringLiteral("分钟 ")
                   + windowTitle());
    // A match turn starts its round once the players are ready.
    if (m_matchTurn)
        return;
    // The sounds load once the game runs, well before its first tick; a game
    // that cannot start loads none.
    if (m_session->start()) {
        m_sound.load(this);
        m_audience->showRemembered();
    }
    // After a game that ended full screen, this one opens full screen on the
    // same screen, once it shows.
    QScreen *screen = rememberedFullScreen();
    if (screen && !(windowState() & Qt::WindowFullScreen)) {
        setScreen(screen);
        move(screen->availableGeometry().topLeft());
        QMetaObject::invokeMethod(
            this, [this] { if (!isFullScreen()) toggleFullScreen(); }, Qt::QueuedConnection);
    }
}

void GameWindow::useAudience(AudienceScreen *audience)
{
    if (!audience || audience == m_audience)
        return;
    delete m_audience;
    m_audience = audience;
    m_audience->follow(this, m_session);
}

void GameWindow::toggleAudience()
{
    m_audience->toggle();
}

void GameWindow::switchAudienceMode()
{
    m_audience->switchMode();
}

void GameWindow::willBeDestroyed()
{
    // A game closed early ends here: no tick may come after it.
    shizhong1->stop();
    m_session->abandon();
    rememberFullScreen(isFullScreen() ? screen() : nullptr);
}

void GameWindow::tick()
{
    m_session->tick();
}

void GameWindow::answerGuessed()
{
    m_session->answer(true);
}

void GameWindow::answerPassed()
{
    m_session->answer(false);
}

void GameWindow::togglePause()
{
    m_session->togglePause();
}

void GameWindow::toggleSound()
{
    m_sound.setMuted(!m_sound.muted());
    showMuted();
}

void GameWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Held down, Esc leaves the full-screen view but does not go on to
        // close the game.
        if (!event->isAutoRepeat())
            leaveFullScreenOrClose();
        return;
    }
    ProgramWindow::keyPressEvent(event);
}

bool GameWindow::roundEndConfirmed()
{
    // The countdown waits while the question is open.
    const bool wasRunning = m_session->isRunning();
    if (wasRunning)
        m_session->pause();
    const bool confirmed = shell().messageBox(QStringLiteral("结束本轮？"), Shell::OkCancel | Shell::InformationIcon,
                                              QStringLiteral("提示"))
        == Shell::Ok;
    if (!confirmed && wasRunning)
        m_session->resume();
    return confirmed;
}

void GameWindow::closeEvent(QCloseEvent *event)
{
    if (m_matchTurn && !m_roundOverSaid && !destroyRequested()) {
        // The round counts as played with what was answered.
        event->ignore();
        if (roundEndConfirmed()) {
            shizhong1->stop();
            m_session->abandon();
            if (!m_roundOverSaid) {
                m_roundOverSaid = true;
                emit roundOver();
            }
        }
        return;
    }
    ProgramWindow::closeEvent(event);
}

void GameWindow::leaveFullScreenOrClose()
{
    if (m_matchTurn) {
        close();
        return;
    }
    if (isFullScreen())
        toggleFullScreen();
    else
        close();
}

void GameWindow::toggleFullScreen()
{
    if (!isFullScreen()) {
        m_windowedGeometry = geometry();
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        showFullScreen();
        layOut();
        return;
    }
    // Back to the window exactly as it was: its size and its place.
    showNormal();
    setFixedSize(m_windowedGeometry.size());
    setGeometry(m_windowedGeometry);
    layOut();
}

void GameWindow::resizeEvent(QResizeEvent *event)
{
    ProgramWindow::resizeEvent(event);
    layOut();
}

void GameWindow::layOut()
{
    apply(isFullScreen() ? projectorLayout(size()) : windowedLayout());
}

void GameWindow::apply(const GameLayout &layout)
{
    xianshibiaoqian->setGeometry(layout.word);
    zanting->setGeometry(layout.word);
    m_wordLargest = layout.wordLargest;
    fitWordLabel(xianshibiaoqian);
    fitWordLabel(zanting);
    daojishi->setGeometry(layout.countdown);
    daojishi->setFont(heitiBold(layout.countdownPixelSize));
    jingyin->setGeometry(layout.muted);
    jingyin->setFont(mutedFont(layout.mutedPixelSize));
    zhengquebtn->setGeometry(layout.guessed);
    tiaoguobtn->setGeometry(layout.passed);
    if (duiwu) {
        // At the top left, above the word: in the window it reaches a few
        // pixels into the top of the word's box, which a word of at most
        // 200 pixels centred in 416 never fills. A long name gets smaller
        // letters, never cut; the notice has the rest of the line.
        const int noteHeight = std::max(28, layout.word.top() * 2 / 3);
        const int noteTop = std::max(2, layout.word.top() - noteHeight);
        const int noteWidth = layout.word.width() * 3 / 5;
        const QFont bold = heitiBold(noteHeight * 3 / 4);
        duiwu->setFont(heitiBold(pixelSizeToFit(bold, duiwu->text(), noteWidth, noteHeight * 3 / 4)));
        duiwu->setGeometry(layout.word.left(), noteTop, noteWidth, noteHeight);
        QFont plain = bold;
        plain.setBold(false);
        const int noticeWidth = layout.word.width() - noteWidth;
        plain.setPixelSize(pixelSizeToFit(plain, tishi->text(), noticeWidth, noteHeight / 2));
        tishi->setFont(plain);
        tishi->setGeometry(layout.word.left() + noteWidth, noteTop, noticeWidth, noteHeight);
        tishi->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    scaleButtonText(zhengquebtn, layout.buttonScale);
    scaleButtonText(tiaoguobtn, layout.buttonScale);
}

void GameWindow::fitWordLabel(QLabel *label)
{
    // In the window four characters fill the line at 200 pixels; a longer
    // word gets the largest size at which all of it fits. The full-screen
    // view fits the word into its whole box.
    QFont font = label->font();
    const QRect area = label->contentsRect();
    const int size = isFullScreen() ? pixelSizeToFit(font, label->text(), area.size(), m_wordLargest)
                                    : pixelSizeToFit(font, label->text(), area.width(), m_wordLargest);
    if (font.pixelSize() != size) {
        font.setPixelSize(size);
        label->setFont(font);
    }
}

void GameWindow::showWord(const QString &word)
{
    xianshibiaoqian->setText(word);
    fitWordLabel(xianshibiaoqian);
}

void GameWindow::showCountdown(const QString &text, bool visible)
{
    daojishi->setText(text);
    daojishi->setVisible(visible);
    // Every second the countdown shows is heard.
    if (visible)
        m_sound.play(SoundCue::Tick);
}

void GameWindow::showPaused(bool paused)
{
    xianshibiaoqian->setVisible(!paused);
    zanting->setVisible(paused);
    if (paused)
        m_pausableTimer->pause();
    else
        m_pausableTimer->resume();
}

void GameWindow::showMuted()
{
    jingyin->setVisible(m_sound.muted());
}

void GameWindow::soundAnswer(WordOutcome outcome)
{
    m_sound.play(outcome == WordOutcome::Guessed ? SoundCue::Guessed : SoundCue::Passed);
}

void GameWindow::gameEnded(GameSession::Ending ending)
{
    switch (ending) {
    case GameSession::Ending::TimeUp:
        if (m_matchTurn) {
            m_sound.play(SoundCue::End);
            if (!m_roundOverSaid) {
                m_roundOverSaid = true;
                emit roundOver();
            }
            return;
        }
        showResults();
        return;
    case GameSession::Ending::BankMissing:
        endGame({}, 0);
        return;
    case GameSession::Ending::BankUnusable:
        endGame(m_session->failureMessage(), Shell::StopIcon);
        return;
    case GameSession::Ending::BankEmpty:
        endGame(m_matchTurn ? QStringLiteral("所选的词组和难度中没有词语了。") : emptyBankMessage(),
                Shell::InformationIcon);
        return;
    case GameSession::Ending::Abandoned:
        return;
    }
}

void GameWindow::showResults()
{
    m_sound.play(SoundCue::End);
    auto *results = new ResultWindow(this, m_session->recap());
    // Over a full-screen game on a projector the results show there too,
    // full screen for the room.
    placeOver(results, this);
    if (isFullScreen())
        results->setFullScreenOn(screen());
    loadModally(results);
    destroyWindow();
}

void GameWindow::endGame(const QString &message, int flags)
{
    // The last word shown is no longer the drawn one.
    xianshibiaoqian->clear();
    if (!message.isEmpty())
        shell().messageBox(message, flags, QStringLiteral("提示"));
    destroyWindow();
}

void playGame(QWidget *owner)
{
    loadModally(new GameWindow(owner));
}
