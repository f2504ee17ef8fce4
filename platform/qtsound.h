#pragma once

#include "platform/sound.h"
#include "platform/soundmodule.h"

#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>

// The program's sound: the sound module, looked for in `moduleFolders` the
// first time a game window opens, and its player for the open window. With
// no module the game runs silent.
class QtSound final : public Sound
{
public:
    // Makes the output of each player; when it is empty or makes none, the
    // module plays to the sound server. Tests give a stand-in here.
    using OutputMaker = std::function<std::unique_ptr<CueOutput>()>;

    explicit QtSound(QStringList moduleFolders, OutputMaker makeOutput = {});

    void load(QObject *owner) override;

    // Whether the module was found and loaded; false before the first load.
    bool hasModule() const { return m_create != nullptr; }
    // The open window's player, if any.
    CuePlayer *player() const { return m_player; }

protected:
    void output(SoundCue cue) override;

private:
    void loadModule();

    QStringList m_moduleFolders;
    OutputMaker m_makeOutput;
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
