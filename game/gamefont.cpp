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
    // The widest size that still fits lies between 1 and largest - 1.
    int low = 1;
    int high = largest - 1;
    while (low < high) {
        const int middle = low + (high - low + 1) / 2;
        if (fits(font, text, box, middle))
            low = middle;
        else
            high = middle - 1;
    }
    return low;
}
