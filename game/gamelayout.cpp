#include "game/gamelayout.h"

#include "game/gamefont.h"

#include <QFontMetrics>

#include <algorithm>
#include <cmath>

namespace {

// The window's client area that the fixed places are given in.
constexpr QSize designSize(898, 570);
constexpr QRect wordPlace(40, 24, 808, 416);
constexpr QRect countdownPlace(40, 472, 96, 40);
// Wide enough for "静音" at its size, in any Chinese font.
constexpr int mutedWidth = 64;
constexpr int mutedPixelSize = 14;
constexpr QRect guessedPlace(544, 480, 104, 32);
constexpr QRect passedPlace(680, 480, 104, 32);

int scaled(int length, qreal scale)
{
    return int(std::lround(length * scale));
}

// `place` kept at its distance from the bottom-right corner, all scaled.
QRect fromBottomRight(const QRect &place, const QSize &screen, qreal scale)
{
    const int right = screen.width() - scaled(designSize.width() - place.x(), scale);
    const int bottom = screen.height() - scaled(designSize.height() - place.y(), scale);
    return QRect(right, bottom, scaled(place.width(), scale), scaled(place.height(), scale));
}

// The smallest pixel size at which the digits themselves, not only their
// line, are `height` pixels tall.
int digitsPixelSize(int height)
{
    const QString digits = QStringLiteral("0123456789");
    constexpr int sample = 100;
    const int sampleHeight = std::max(1, QFontMetrics(heitiBold(sample)).tightBoundingRect(digits).height());
    int size = std::max(1, height * sample / sampleHeight);
    while (QFontMetrics(heitiBold(size)).tightBoundingRect(digits).height() < height)
        ++size;
    return size;
}

// "静音" right of the countdown's place, on the same line.
QRect besideCountdown(const QRect &countdown, int width)
{
    return QRect(countdown.right() + 1, countdown.top(), width, countdown.height());
}

} // namespace

GameLayout windowedLayout()
{
    GameLayout layout;
    layout.word = wordPlace;
    layout.wordLargest = 200;
    layout.countdown = countdownPlace;
    layout.countdownPixelSize = 14;
    layout.muted = besideCountdown(countdownPlace, mutedWidth);
    layout.mutedPixelSize = mutedPixelSize;
    layout.guessed = guessedPlace;
    layout.passed = passedPlace;
    return layout;
}

GameLayout projectorLayout(const QSize &screen)
{
    GameLayout layout;
    const qreal scale = std::min(qreal(screen.width()) / designSize.width(),
                                 qreal(screen.height()) / designSize.height());

    layout.countdownPixelSize = std::max(scaled(14, scale), digitsPixelSize(screen.height() / 8));
    const QFontMetrics countdown(heitiBold(layout.countdownPixelSize));
    const int countdownBottom = screen.height() - scaled(designSize.height() - countdownPlace.bottom() - 1, scale);
    const int countdownWidth = std::max(scaled(countdownPlace.width(), scale),
                                        countdown.horizontalAdvance(QStringLiteral("600")));
    layout.countdown = QRect(scaled(countdownPlace.x(), scale), countdownBottom - countdown.height(), countdownWidth,
                             countdown.height());
    layout.muted = besideCountdown(layout.countdown, scaled(mutedWidth, scale));
    layout.mutedPixelSize = scaled(mutedPixelSize, scale);

    // The word's box stands as high as in the window and ends above the
    // countdown, which shares the screen's bottom with it.
    const int wordWidth = screen.width() * 9 / 10;
    const int wordCentre = screen.height() * wordPlace.center().y() / designSize.height();
    const int wordTop = std::max(0, wordCentre - screen.height() / 4);
    const int wordBottom = std::min(wordTop + screen.height() / 2, layout.countdown.top());
    layout.word = QRect((screen.width() - wordWidth) / 2, wordTop, wordWidth, wordBottom - wordTop);
    layout.wordLargest = layout.word.height();

    layout.guessed = fromBottomRight(guessedPlace, screen, scale);
    layout.passed = fromBottomRight(passedPlace, screen, scale);
    layout.buttonScale = scale;
    return layout;
}
