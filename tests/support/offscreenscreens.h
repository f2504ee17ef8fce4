#pragma once

#include <QByteArray>

// Before the application exists: the offscreen platform starts with the
// screens that `config` (the platform's JSON of them) describes.
void useOffscreenScreens(const QByteArray &config);
