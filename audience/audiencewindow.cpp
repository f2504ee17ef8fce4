#include "audience/audiencewindow.h"

#include "game/gamefont.h"
#include "game/gamelayout.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>

#include <algorithm>

namespace {

// A guessed word flashes green, a passed one dark red: both keep a contrast
// above 4.5:1 on white.
const QColor guessedGreen(0x1a, 0x7f, 0x37);
const QColor passedRed(0xb4, 0x23, 0x18);

QLabel *audienceLabel(const char *name, const QString &accessibleName, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromUtf8(name));
    // Words are shown exactly as typed, never read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(false);
    label->setAccessibleName(accessibleName);
    label->setFont(heitiBold(20));
    label->setVisible(false);
    return label;
}

void setColour(QLabel *label, const QColor &colour)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

// Puts `text` in `label` at `box`, as large as fits up to `largest` pixels;
// `sample` is the text the size is worked out for when it differs (the
// countdown keeps one size as its digits change). An empty text hides it.
void place(QLabel *label, const QString &text, const QRect &box, int largest, const QString &sample = {})
{
    label->setText(text);
    label->setVisible(!text.isEmpty());
    label->setGeometry(box);
    if (text.isEmpty())
        return;
    const QSize room = box.size().shrunkBy(label->contentsMargins());
    const QStringList lines = (sample.isEmpty() ? text : sample).split(QLatin1Char('\n'));
    const int lineHeight = room.height() * 9 / 10 / int(std::max<qsizetype>(1, lines.size()));
    int size = largest;
    for (const QString &line : lines)
        size = std::min(size, pixelSizeToFit(label->font(), line, QSize(std::max(1, room.width()), std::max(1, lineHeight)),
                                             largest));
    QFont font = label->font();
    font.setPixelSize(std::max(1, size));
    label->setFont(font);
}

// A board of many lines (a round's words) goes on in columns, up to this many.
constexpr int boardColumnsMost = 4;

QRect share(const QSize &area, qreal left, qreal top, qreal width, qreal height)
{
    return QRect(int(area.width() * left), int(area.height() * top), int(area.width() * width),
                 int(area.height() * height));
}

} // namespace

AudienceWindow::AudienceWindow(QWidget *owner)
    : QWidget(owner, Qt::Window | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
{
    setObjectName(QStringLiteral("guanzhongwindow"));
    setWindowTitle(QStringLiteral("观众屏幕"));
    setAccessibleName(QStringLiteral("观众屏幕"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    // Nobody points at the projector.
    setCursor(Qt::BlankCursor);
    QPalette background = palette();
    background.setColor(QPalette::Window, Qt::white);
    background.setColor(QPalette::WindowText, Qt::black);
    setPalette(background);
    setAutoFillBackground(true);

    guanzhongzhuti = audienceLabel("guanzhongzhuti", QStringLiteral("主显示"), this);
    guanzhongdaojishi = audienceLabel("guanzhongdaojishi", QStringLiteral("倒计时"), this);
    guanzhongdaojishi->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setColour(guanzhongdaojishi, Qt::red);
    guanzhongzishu = audienceLabel("guanzhongzishu", QStringLiteral("字数"), this);
    guanzhongdaan = audienceLabel("guanzhongdaan", QStringLiteral("答案"), this);
    guanzhongduiming = audienceLabel("guanzhongduiming", QStringLiteral("队伍"), this);
    guanzhongduiming->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    guanzhongduiming->setAutoFillBackground(true);
    guanzhongdefen = audienceLabel("guanzhongdefen", QStringLiteral("得分"), this);
    guanzhongdefen->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    guanzhongdefen->setAutoFillBackground(true);
    guanzhongbiaoti = audienceLabel("guanzhongbiaoti", QStringLiteral("标题"), this);
    guanzhongliebiao = audienceLabel("guanzhongliebiao", QStringLiteral("列表"), this);
    m_boardColumns.append(guanzhongliebiao);
    for (int column = 2; column <= boardColumnsMost; ++column) {
        const QByteArray name = "guanzhongliebiao" + QByteArray::number(column);
        m_boardColumns.append(audienceLabel(name.constData(), QStringLiteral("列表") + QString::number(column), this));
    }
}

void AudienceWindow::showScene(const AudienceScene &scene, AudienceMode mode)
{
    m_scene = scene;
    m_mode = mode;
    layOut();
}

void AudienceWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layOut();
}

void AudienceWindow::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        emit activated();
}

void AudienceWindow::layOut()
{
    const QSize area = size();
    const AudienceScene &scene = m_scene;

    // The team playing and its score, in a band of its colour across the top.
    const QRect band = share(area, 0.04, 0.03, 0.92, 0.11);
    if (!scene.team.isEmpty()) {
        const QColor colour = QColor::fromRgb(scene.teamColour);
        for (QLabel *label : {guanzhongduiming, guanzhongdefen}) {
            QPalette palette = label->palette();
            palette.setColor(QPalette::Window, colour);
            palette.setColor(QPalette::WindowText, qGray(colour.rgb()) < 150 ? Qt::white : Qt::black);
            label->setPalette(palette);
            label->setContentsMargins(band.height() / 4, 0, band.height() / 4, 0);
        }
    }
    const int bandSplit = band.width() * 7 / 10;
    place(guanzhongduiming, scene.team, QRect(band.left(), band.top(), bandSplit, band.height()),
          band.height() * 3 / 4);
    place(guanzhongdefen, scene.score,
          QRect(band.left() + bandSplit, band.top(), band.width() - bandSplit, band.height()), band.height() * 3 / 4);

    if (scene.showsBoard()) {
        place(guanzhongbiaoti, scene.boardTitle, share(area, 0.05, 0.04, 0.90, 0.20), area.height() / 7);
        layOutBoard(scene.boardLines, share(area, 0.05, 0.27, 0.90, 0.68), area.height() / 10);
        for (QLabel *label : {guanzhongzhuti, guanzhongdaojishi, guanzhongzishu, guanzhongdaan})
            place(label, {}, {}, 1);
        return;
    }
    place(guanzhongbiaoti, {}, {}, 1);
    for (QLabel *column : std::as_const(m_boardColumns))
        place(column, {}, {}, 1);

    if (mode() == AudienceMode::ShowWord) {
        // As the game's own full-screen view shows the word and the countdown.
        const GameLayout layout = projectorLayout(area);
        setColour(guanzhongzhuti, Qt::black);
        place(guanzhongzhuti, scene.main, layout.word, layout.wordLargest);
        guanzhongdaojishi->setFont(heitiBold(layout.countdownPixelSize));
        guanzhongdaojishi->setText(scene.countdown);
        guanzhongdaojishi->setGeometry(layout.countdown);
        guanzhongdaojishi->setVisible(!scene.countdown.isEmpty());
        place(guanzhongzishu, {}, {}, 1);
        place(guanzhongdaan, {}, {}, 1);
        return;
    }

    // 隐藏词语: the countdown large, the word's length and the last answer
    // below it. The countdown keeps its size as its digits change.
    const QRect main = share(area, 0.05, 0.15, 0.90, 0.46);
    const bool countdown = scene.main.contains(QLatin1Char(':'));
    setColour(guanzhongzhuti, scene.mainUrgent ? Qt::red : Qt::black);
    place(guanzhongzhuti, scene.main, main, main.height(), countdown ? QStringLiteral("00:00") : QString());
    place(guanzhongdaojishi, scene.countdown, share(area, 0.05, 0.62, 0.90, 0.14), area.height() / 8);
    place(guanzhongzishu, scene.characters, share(area, 0.05, 0.62, 0.90, 0.14), area.height() / 8);
    setColour(guanzhongdaan, scene.flashGuessed ? guessedGreen : passedRed);
    place(guanzhongdaan, scene.flash, share(area, 0.05, 0.78, 0.90, 0.18), area.height() / 7);
}

void AudienceWindow::layOutBoard(const QStringList &lines, const QRect &box, int largest)
{
    // One column while its lines can be read from the back of the room (a
    // scoreboard); else as many as make the lines largest (a long list of
    // words). The lines run down the first column, then down the next.
    const int gap = box.width() / 40;
    const int readable = box.height() / 14;
    const QFont font = guanzhongliebiao->font();
    int columns = 1;
    int size = 0;
    for (int count = 1; count <= boardColumnsMost && size < readable; ++count) {
        const qsizetype rows = (lines.size() + count - 1) / count;
        if (count > 1 && rows * (count - 1) >= lines.size())
            break; // a column would stand empty
        const QSize cell((box.width() - gap * (count - 1)) / count,
                         std::max<int>(1, int(box.height() * 9 / 10 / std::max<qsizetype>(1, rows))));
        int fits = largest;
        for (const QString &line : lines)
            fits = std::min(fits, pixelSizeToFit(font, line, cell, largest));
        if (fits > size) {
            size = fits;
            columns = count;
        }
    }
    const qsizetype rows = (lines.size() + columns - 1) / columns;
    const int width = (box.width() - gap * (columns - 1)) / columns;
    for (int column = 0; column < m_boardColumns.size(); ++column) {
        QLabel *label = m_boardColumns[column];
        const QStringList part = column < columns ? lines.mid(column * rows, rows) : QStringList();
        label->setText(part.join(QLatin1Char('\n')));
        label->setVisible(!part.isEmpty());
        label->setGeometry(box.left() + column * (width + gap), box.top(), width, box.height());
        label->setAlignment(columns == 1 ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignTop);
        QFont sized = label->font();
        sized.setPixelSize(std::max(1, size));
        label->setFont(sized);
    }
}
