/*
 * Builds a row of a caption, a combo box and a grey reason label through which the player picks
 * the audience mode. The box is filled from audienceModes() with each mode's int as item data, and
 * it starts at the remembered mode. The player's pick is remembered before modeChanged is emitted.
 * Screens being added or removed re-run updateAvailability, which greys the box and shows the
 * reason while AudienceScreen reports no second screen.
 */
#include "audience/audiencemodechoice.h"

#include "audience/audiencescreen.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>

namespace {

const QString oneScreen = QStringLiteral("只有一个屏幕");

} // namespace

AudienceModeChoice::AudienceModeChoice(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("guanzhongpingmuxuanze"));
    guanzhongpingmubiaoqian = new QLabel(QStringLiteral("观众屏幕"), this);
    guanzhongpingmubiaoqian->setObjectName(QStringLiteral("guanzhongpingmubiaoqian"));
    guanzhongpingmu = new QComboBox(this);
    guanzhongpingmu->setObjectName(QStringLiteral("guanzhongpingmu"));
    guanzhongpingmu->setAccessibleName(QStringLiteral("观众屏幕"));
    for (AudienceMode mode : audienceModes())
        guanzhongpingmu->addItem(audienceModeText(mode), int(mode));
    guanzhongpingmubiaoqian->setBuddy(guanzhongpingmu);
    guanzhongpingmuliyou = new QLabel(oneScreen, this);
    guanzhongpingmuliyou->setObjectName(QStringLiteral("guanzhongpingmuliyou"));
    guanzhongpingmuliyou->setAccessibleName(QStringLiteral("观众屏幕不可用的原因"));
    QPalette grey = guanzhongpingmuliyou->palette();
    grey.setColor(QPalette::WindowText, QColor(0x70, 0x70, 0x70));
    guanzhongpingmuliyou->setPalette(grey);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(guanzhongpingmubiaoqian);
    row->addWidget(guanzhongpingmu);
    row->addWidget(guanzhongpingmuliyou);
    row->addStretch();

    // The index lines up because the items were added in audienceModes() order.
    guanzhongpingmu->setCurrentIndex(int(audienceModes().indexOf(rememberedAudienceMode())));
    // activated fires only on the player's own choices, not on setCurrentIndex, so setMode
    // remembers the mode itself and sends no modeChanged.
    connect(guanzhongpingmu, &QComboBox::activated, this, [this] {
        const AudienceMode chosen = AudienceMode(guanzhongpingmu->currentData().toInt());
        rememberAudienceMode(chosen);
        emit modeChanged(chosen);
    });
    connect(qApp, &QGuiApplication::screenAdded, this, &AudienceModeChoice::updateAvailability);
    // Sent while the screen is on its way out: it is no longer among the screens.
    connect(qApp, &QGuiApplication::screenRemoved, this, &AudienceModeChoice::updateAvailability);
    updateAvailability();
}

AudienceMode AudienceModeChoice::mode() const
{
    // A greyed box still holds its mode; only the answer turns Off, so the choice comes back once
    // a second screen arrives.
    return isAvailable() ? AudienceMode(guanzhongpingmu->currentData().toInt()) : AudienceMode::Off;
}

void AudienceModeChoice::setMode(AudienceMode mode)
{
    guanzhongpingmu->setCurrentIndex(int(audienceModes().indexOf(mode)));
    rememberAudienceMode(mode);
}

bool AudienceModeChoice::isAvailable() const
{
    return guanzhongpingmu->isEnabled();
}

void AudienceModeChoice::updateAvailability()
{
    const bool available = AudienceScreen::available();
    guanzhongpingmu->setEnabled(available);
    guanzhongpingmuliyou->setVisible(!available);
    // Empty texts clear the tooltip and the description once a second screen is there.
    guanzhongpingmu->setToolTip(available ? QString() : oneScreen);
    guanzhongpingmu->setAccessibleDescription(available ? QString() : oneScreen);
}
