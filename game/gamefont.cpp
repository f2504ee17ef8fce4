#include "game/gamefont.h"

#include <QFontMetrics>
#include <QStringList>

#include <algorithm>
#include <limits>

QFont heitiBold(int pixelSize)
{
    QFont font;
    font.setFamilies(QStringList{QStringLiteral("黑体"), QStringLiteral("SimHei"), QStringLiteral("Noto Sans CJK SC")});
    font.setBold(true);
    font.setPixelSize(pixelSize);
    return font;
}

namespace {

bool fits(QFont &font, const QString &text, const QSize &box, int pixelSize)
{
    font.setPixelSize(pixelSize);
    const QFontMetrics metrics(font);
    return metrics.horizontalAdvance(text) <= box.width() && metrics.height() <= box.height();
}

} // namespace

int pixelSizeToFit(QFont font, const QString &text, int width, int largest)
{
    return pixelSizeToFit(font, text, QSize(width, std::numeric_limits<int>::max()), largest);
}

int pixelSizeToFit(QFont font, const QString &text, const QSize &box, int largest)
{
    largest = std::max(largest, 1);
    if (fits(font, text, box, largest))
        return largest;
    // A line grows about in proportion to its size: start from that guess
    // and step to the largest size that fits. Each size measured costs a
    // font of its own, so a word drawn after a key press measures few.
    const QFontMetricsF atLargest(font);
    const qreal ratio = std::min(box.width() / std::max(atLargest.horizontalAdvance(text), qreal(1)),
                                 box.height() / std::max(atLargest.height(), qreal(1)));
    int size = std::clamp(int(largest * ratio), 1, largest - 1);
    while (size > 1 && !fits(font, text, box, size))
        --size;
    while (size + 1 < largest && fits(font, text, box, size + 1))
        ++size;
    return size;
}
