/*
 * Finds the sound module in the given folders at most once and makes a player for each window
 * passed to load(), giving it an output from the maker or none. A failed search is not repeated,
 * so every later load stays silent. output() forwards cues to the current player; QPointer clears
 * it when the owner deletes the player, so cues between windows are dropped. programSound() keeps
 * one instance for the whole run.
 */
#include "platform/qtsound.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QLoggingCategory>

namespace {
// Silent unless asked for (QT_LOGGING_RULES="caici.sound.info=true"): a
// missing module or audio device is not the player's concern.
Q_LOGGING_CATEGORY(soundLog, "caici.sound", QtWarningMsg)
} // namespace

QtSound::QtSound(QStringList moduleFolders, OutputMaker makeOutput)
    : m_moduleFolders(std::move(moduleFolders))
    , m_makeOutput(std::move(makeOutput))
{
}

void QtSound::load(QObject *owner)
{
    loadModule();
    // A second load for the same owner keeps its player instead of making another.
    if (!m_create || (m_player && m_player->parent() == owner))
        return;
    // release() hands the output to the module, which takes it over; null lets the module pick the
    // sound server.
    std::unique_ptr<CueOutput> output = m_makeOutput ? m_makeOutput() : nullptr;
    m_player = m_create(owner, output.release());
}

void QtSound::output(SoundCue cue)
{
    if (m_player)
        m_player->play(cue);
}

void QtSound::loadModule()
{
    if (m_moduleSearched)
        return;
    // Set before searching, so a folder list with no module is searched only once.
    m_moduleSearched = true;
    for (const QString &folder : std::as_const(m_moduleFolders)) {
        // Never unloaded: the players' code lives in it.
        QLibrary module(QDir(folder).filePath(QLatin1String(soundModuleName)));
        if (!module.load()) {
            qCInfo(soundLog) << "no sound module:" << module.errorString();
            continue;
        }
        m_create = reinterpret_cast<CreateCuePlayer>(module.resolve(createCuePlayerName));
        if (m_create)
            return;
        qCInfo(soundLog) << "not a sound module:" << module.fileName();
        // A library without the entry point is let go and the next folder tried.
        module.unload();
    }
}

QStringList soundModuleFolders()
{
    const QDir programFolder(QCoreApplication::applicationDirPath());
    // The program's folder first, then the build-defined relative path, cleaned so its ".." parts
    // collapse.
    return {programFolder.path(), QDir::cleanPath(programFolder.filePath(QStringLiteral(CAICI_SOUND_MODULE_FROM_PROGRAM)))};
}

Sound &programSound()
{
    // Built on the first call, with no output maker.
    static QtSound sound(soundModuleFolders());
    return sound;
}
