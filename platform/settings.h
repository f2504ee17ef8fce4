#pragma once

#include <QSettings>

#include <memory>

// The program's settings, kept between runs in the player's configuration
// folder (~/.config/caici/caici.conf). Each call reads the file as it stands
// now; what is written to it is saved when the object goes.
std::unique_ptr<QSettings> programSettings();
