#pragma once

#include "platform/inputdialogs.h"

// Qt's QInputDialog. Like the message boxes it has no owner window: every
// program window is blocked while it shows, and it shows over the front one.
class QtInputDialogs final : public InputDialogs
{
public:
    std::optional<QString> askText(const QString &caption, const QString &label, const QString &text) override;
    int chooseOne(const QString &caption, const QString &label, const QStringList &choices, int current) override;
};
