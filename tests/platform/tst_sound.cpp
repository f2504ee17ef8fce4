/*
 * Tests muting through RecordingSound, which records the name of each cue that plays: cues play
 * while sound is on, a muted sound records nothing, muting twice changes nothing, and unmuting
 * resumes recording.
 */
#include "tests/support/recordingsound.h"

#include <QTest>

// Switching the sound off and on, as the game asks through Sound.
class TestSound : public QObject
{
    Q_OBJECT
private slots:
    void sound_isOnAtStart();
    void switchedOff_playsNothingUntilSwitchedOnAgain();
};

void TestSound::sound_isOnAtStart()
{
    RecordingSound sound;
    QVERIFY(!sound.muted());
    sound.play(SoundCue::Tick);
    sound.play(SoundCue::End);
    QCOMPARE(sound.cueNames(), QStringList({"tick", "end"}));
}

void TestSound::switchedOff_playsNothingUntilSwitchedOnAgain()
{
    RecordingSound sound;
    sound.play(SoundCue::Guessed);
    sound.setMuted(true);
    QVERIFY(sound.muted());
    for (const SoundCue cue : {SoundCue::Tick, SoundCue::End, SoundCue::Guessed, SoundCue::Passed})
        sound.play(cue);
    sound.setMuted(true); // switching off twice keeps it off
    sound.play(SoundCue::Tick);
    // Only the cue played before muting was recorded.
    QCOMPARE(sound.cueNames(), QStringList({"guessed"}));

    sound.setMuted(false);
    QVERIFY(!sound.muted());
    sound.play(SoundCue::Passed);
    QCOMPARE(sound.cueNames(), QStringList({"guessed", "passed"}));
}

// No widgets are used, so no application object is created.
QTEST_APPLESS_MAIN(TestSound)
#include "tst_sound.moc"
