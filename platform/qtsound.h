#pragma once

#include "platform/sound.h"
#include "platform/soundmodule.h"

#include <QPointer>
#include <QStringList>

// The program's sound: the sound module, looked for in `moduleFolders` the
// first time a game window opens, and its player for the open window. With
// no module the game runs silent.
class QtSound final : public Sound
{
public:
    explicit QtSound(QStringList moduleFolders);

    void load(QObject *owner) override;

    // Whether the module was found and loaded; false before the first load.
    bool hasModule() const { return m_create != nullptr; }

protected:
    void output(SoundCue cue) override;

private:
    void loadModule();

    QStringList m_moduleFolders;
    bool m_moduleSearched = false;
    CreateCuePlayer m_create = nullptr;
    QPointer<CuePlayer> m_player;
};

// Where the program looks for the sound module: beside the program (a build
// folder) and in the program's library folder once installed.
QStringList soundModuleFolders();

// The sound of the running program, one for the whole run, so that sound
// switched off stays off from one game to the next.
Sound &programSound();
