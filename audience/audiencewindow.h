#pragma once

#include "audience/audiencefeed.h"
#include "audience/audiencemode.h"

#include <QWidget>

class QLabel;

// The audience view: full screen on a screen of its own, it shows the room an
// AudienceScene in large letters on white. It takes no keyboard focus and
// no activation; the game keeps both.
//
// Its labels: `guanzhongzhuti` the large line (the word, the countdown in
// minutes and seconds, or "暂停"), `guanzhongdaojishi` the countdown of the
// last ten seconds beside the word, `guanzhongzishu` the word's character
// count, `guanzhongdaan` the answer just given, `guanzhongduiming` and
// `guanzhongdefen` the team playing and its score, `guanzhongbiaoti` and
// `guanzhongliebiao` a board's title and lines; a long board goes on in up
// to three more columns, `guanzhongliebiao2` to `guanzhongliebiao4`.
class AudienceWindow final : public QWidget
{
    Q_OBJECT
public:
    explicit AudienceWindow(QWidget *owner);

    void showScene(const AudienceScene &scene, AudienceMode mode);
    const AudienceScene &scene() const { return m_scene; }
    AudienceMode mode() const { return m_mode; }

signals:
    // The desktop made it the active window (a click on it): the game
    // should take the keys back.
    void activated();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void layOut();
    void layOutBoard(const QStringList &lines, const QRect &box, int largest);

    QLabel *guanzhongzhuti;
    QLabel *guanzhongdaojishi;
    QLabel *guanzhongzishu;
    QLabel *guanzhongdaan;
    QLabel *guanzhongduiming;
    QLabel *guanzhongdefen;
    QLabel *guanzhongbiaoti;
    QLabel *guanzhongliebiao;
    QList<QLabel *> m_boardColumns; // guanzhongliebiao and the columns after it

    AudienceScene m_scene;
    AudienceMode m_mode = AudienceMode::HideWord;
};
