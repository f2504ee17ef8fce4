#pragma once

#include "audience/audiencemode.h"

#include <QWidget>

class QComboBox;
class QLabel;

// The choice "观众屏幕" for a set-up window: 关闭, 显示词语 or 隐藏词语, read
// from the remembered mode when made and remembered in the program's settings
// whenever the player changes it. With a single screen it is greyed and says why, "只有一个屏幕";
// it follows screens that come and go.
//
// Its controls: the caption "观众屏幕" (`guanzhongpingmubiaoqian`), the
// combo box (`guanzhongpingmu`) and the reason (`guanzhongpingmuliyou`).
class AudienceModeChoice final : public QWidget
{
    Q_OBJECT
public:
    explicit AudienceModeChoice(QWidget *parent);

    // The mode chosen; Off while there is a single screen.
    AudienceMode mode() const;
    // Chooses `mode` and remembers it.
    void setMode(AudienceMode mode);
    bool isAvailable() const;

    QComboBox *comboBox() const { return guanzhongpingmu; }

signals:
    // The player chose another mode (already remembered).
    void modeChanged(AudienceMode mode);

private:
    void updateAvailability();

    QLabel *guanzhongpingmubiaoqian;
    QComboBox *guanzhongpingmu;
    QLabel *guanzhongpingmuliyou;
};
