/*
 * Saves a match as one compact JSON object and reads it back. toJson writes the record's settings,
 * rounds, tie-break teams, ended flag and used word ids under a format name and version. fromJson
 * reads the same shape; small helpers throw Unreadable at the first mismatch, and a single catch
 * at the end turns it into a reason. A parsed record still goes through Match::fromRecord, so
 * well-formed JSON describing an impossible match is rejected as well. load() treats a finished
 * match as no save and renames an unreadable file aside.
 */
#include "match/matchsave.h"

#include "platform/locations.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace {

const QString formatName = QStringLiteral("caici-match");
constexpr int formatVersion = 1;

QString outcomeName(WordOutcome outcome)
{
    // Unanswered and any value outside the listed ones are all written as "unanswered".
    switch (outcome) {
    case WordOutcome::Guessed:
        return QStringLiteral("guessed");
    case WordOutcome::Passed:
        return QStringLiteral("passed");
    case WordOutcome::Unanswered:
        break;
    }
    return QStringLiteral("unanswered");
}

// The reverse of outcomeName; any other text gives nothing, which fromJson reports as a bad word
// record.
std::optional<WordOutcome> outcomeFromName(const QString &name)
{
    if (name == QStringLiteral("guessed"))
        return WordOutcome::Guessed;
    if (name == QStringLiteral("passed"))
        return WordOutcome::Passed;
    if (name == QStringLiteral("unanswered"))
        return WordOutcome::Unanswered;
    return std::nullopt;
}

// Thrown inside fromJson on the first thing that does not fit.
struct Unreadable
{
    QString why;
};

QJsonValue member(const QJsonObject &object, const char *name, QJsonValue::Type type)
{
    // QJsonObject::value returns Undefined for a missing key, so a missing member and a wrongly
    // typed one throw the same error.
    const QJsonValue value = object.value(QLatin1String(name));
    if (value.type() != type)
        throw Unreadable{QStringLiteral("缺少“%1”或类型不对").arg(QLatin1String(name))};
    return value;
}

int integerMember(const QJsonObject &object, const char *name)
{
    const double number = member(object, name, QJsonValue::Double).toDouble();
    // JSON numbers are doubles; a round trip through qint32 must give the same value, so 2.5 (read
    // back as 2) is rejected.
    if (number != double(qint32(number)))
        throw Unreadable{QStringLiteral("“%1”不是整数").arg(QLatin1String(name))};
    return qint32(number);
}

QJsonObject settingsToJson(const MatchSettings &settings)
{
    QJsonArray teamList;
    for (const Team &team : settings.teams)
        teamList.append(QJsonObject{{QStringLiteral("name"), team.name}, {QStringLiteral("colour"), qint64(team.colour)}});
    QJsonArray deckList;
    for (const MatchDeck &deck : settings.decks)
        deckList.append(QJsonObject{{QStringLiteral("id"), deck.id}, {QStringLiteral("name"), deck.name}});
    return {
        {QStringLiteral("teams"), teamList},
        {QStringLiteral("minutes"), settings.minutes},
        {QStringLiteral("roundsPerTeam"), settings.roundsPerTeam},
        {QStringLiteral("decks"), deckList},
        {QStringLiteral("difficulty"), difficultyText(settings.difficulty)},
        {QStringLiteral("skipPenalty"), settings.skipPenalty},
    };
}

MatchSettings settingsFromJson(const QJsonObject &object)
{
    MatchSettings settings;
    // Emptied first, so the list holds only the file's teams, whatever a default MatchSettings
    // starts with.
    settings.teams.clear();
    for (const QJsonValue &value : member(object, "teams", QJsonValue::Array).toArray()) {
        if (!value.isObject())
            throw Unreadable{QStringLiteral("队伍不对")};
        const QJsonObject team = value.toObject();
        const double colour = member(team, "colour", QJsonValue::Double).toDouble();
        // Colours must fit in 24 bits, matching the RGB that colourOf makes opaque when the colour
        // is shown.
        if (colour < 0 || colour > 0xffffff)
            throw Unreadable{QStringLiteral("队伍颜色不对")};
        settings.teams.append({member(team, "name", QJsonValue::String).toString(), quint32(colour)});
    }
    settings.minutes = integerMember(object, "minutes");
    settings.roundsPerTeam = integerMember(object, "roundsPerTeam");
    for (const QJsonValue &value : member(object, "decks", QJsonValue::Array).toArray()) {
        if (!value.isObject())
            throw Unreadable{QStringLiteral("词组不对")};
        const QJsonObject deck = value.toObject();
        const double id = member(deck, "id", QJsonValue::Double).toDouble();
        // Deck ids must be whole numbers, checked with a qint64 round trip.
        if (id != double(qint64(id)))
            throw Unreadable{QStringLiteral("词组不对")};
        settings.decks.append({qint64(id), member(deck, "name", QJsonValue::String).toString()});
    }
    const QString difficulty = member(object, "difficulty", QJsonValue::String).toString();
    settings.difficulty = difficultyFromText(difficulty);
    // Only an empty text may map to None; a non-empty text that maps to None is rejected.
    if (!difficulty.isEmpty() && settings.difficulty == Difficulty::None)
        throw Unreadable{QStringLiteral("难度不对")};
    settings.skipPenalty = member(object, "skipPenalty", QJsonValue::Bool).toBool();
    return settings;
}

QString setAsidePathFor(const QString &path)
{
    QString candidate = path + QStringLiteral(".damaged");
    // Takes the first free name: path.damaged, then path.damaged2, path.damaged3, and so on.
    for (int n = 2; QFileInfo::exists(candidate); ++n)
        candidate = path + QStringLiteral(".damaged%1").arg(n);
    return candidate;
}

} // namespace

namespace matchsave {

QString defaultPath()
{
    const Locations &rule = locations();
    // An installed program keeps the save in the player's data folder; otherwise it sits next to
    // the word bank file.
    const QString folder = rule.installed() ? playerDataFolder() : QFileInfo(rule.wordBank()).absolutePath();
    return QDir(folder).filePath(QStringLiteral("caici-match.json"));
}

QByteArray toJson(const Match &match)
{
    const MatchRecord record = match.record();
    QJsonArray rounds;
    for (const PlayedRound &round : record.rounds) {
        QJsonArray words;
        for (const ShownWord &word : round.words)
            words.append(QJsonArray{word.word, outcomeName(word.outcome)});
        rounds.append(QJsonObject{{QStringLiteral("team"), round.team},
                                  {QStringLiteral("tieBreak"), round.tieBreak},
                                  {QStringLiteral("words"), words}});
    }
    QJsonArray tieBreak;
    for (int team : record.tieBreakTeams)
        tieBreak.append(team);
    QJsonArray used;
    for (qint32 id : record.usedWordIds)
        used.append(id);
    const QJsonObject root{
        {QStringLiteral("format"), formatName},
        {QStringLiteral("version"), formatVersion},
        {QStringLiteral("settings"), settingsToJson(record.settings)},
        {QStringLiteral("rounds"), rounds},
        {QStringLiteral("tieBreakTeams"), tieBreak},
        {QStringLiteral("ended"), record.ended},
        {QStringLiteral("usedWordIds"), used},
    };
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

std::optional<Match> fromJson(const QByteArray &json, QString *why)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    // The parse error is checked inside the try, so a parse failure leaves through the same catch
    // with its reason.
    try {
        if (parseError.error != QJsonParseError::NoError)
            throw Unreadable{QStringLiteral("不是完整的存档（%1）").arg(parseError.errorString())};
        if (!document.isObject())
            throw Unreadable{QStringLiteral("不是比赛存档")};
        const QJsonObject root = document.object();
        // A missing or non-string format reads as an empty string and fails like a wrong one.
        if (root.value(QStringLiteral("format")).toString() != formatName)
            throw Unreadable{QStringLiteral("不是比赛存档")};
        // Only the current format version is read.
        if (integerMember(root, "version") != formatVersion)
            throw Unreadable{QStringLiteral("存档版本不认识")};
        MatchRecord record;
        record.settings = settingsFromJson(member(root, "settings", QJsonValue::Object).toObject());
        for (const QJsonValue &value : member(root, "rounds", QJsonValue::Array).toArray()) {
            if (!value.isObject())
                throw Unreadable{QStringLiteral("轮次不对")};
            const QJsonObject object = value.toObject();
            PlayedRound round;
            round.team = integerMember(object, "team");
            round.tieBreak = member(object, "tieBreak", QJsonValue::Bool).toBool();
            for (const QJsonValue &entry : member(object, "words", QJsonValue::Array).toArray()) {
                // toArray on anything but an array gives an empty array, which fails the size
                // check below.
                const QJsonArray pair = entry.toArray();
                const std::optional<WordOutcome> outcome =
                    pair.size() == 2 && pair.at(0).isString() ? outcomeFromName(pair.at(1).toString()) : std::nullopt;
                if (!outcome)
                    throw Unreadable{QStringLiteral("词语记录不对")};
                round.words.append({pair.at(0).toString(), *outcome});
            }
            record.rounds.append(round);
        }
        // Team indexes are read as they stand; their range is checked later by Match::fromRecord.
        for (const QJsonValue &value : member(root, "tieBreakTeams", QJsonValue::Array).toArray()) {
            if (!value.isDouble())
                throw Unreadable{QStringLiteral("加赛的队不对")};
            record.tieBreakTeams.append(value.toInt());
        }
        record.ended = member(root, "ended", QJsonValue::Bool).toBool();
        const QJsonArray used = member(root, "usedWordIds", QJsonValue::Array).toArray();
        record.usedWordIds.reserve(used.size());
        for (const QJsonValue &value : used) {
            if (!value.isDouble())
                throw Unreadable{QStringLiteral("用过的词语不对")};
            record.usedWordIds.append(value.toInt());
        }
        QString problem;
        // The reason from fromRecord becomes the reason of the thrown Unreadable.
        std::optional<Match> match = Match::fromRecord(record, &problem);
        if (!match)
            throw Unreadable{problem};
        return match;
    } catch (const Unreadable &unreadable) {
        // The reason is written only when a pointer is given; the result is then empty.
        if (why)
            *why = unreadable.why;
        return std::nullopt;
    }
}

bool save(const Match &match, const QString &path, QString *error)
{
    const QFileInfo info(path);
    // The folder is created first, because QSaveFile cannot write into a missing folder.
    if (!QDir().mkpath(info.absolutePath())) {
        if (error)
            *error = QStringLiteral("无法建立文件夹“%1”").arg(QDir::toNativeSeparators(info.absolutePath()));
        return false;
    }
    QSaveFile file(path);
    const QByteArray json = toJson(match);
    // QSaveFile replaces the file only when commit succeeds; until then an earlier save stays
    // whole. A short write also counts as a failure.
    if (!file.open(QIODevice::WriteOnly) || file.write(json) != json.size() || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

Loaded load(const QString &path)
{
    Loaded loaded;
    QFile file(path);
    // A missing file returns the default Loaded, with no match and no message.
    if (!file.exists())
        return loaded;
    QString why;
    if (!file.open(QIODevice::ReadOnly)) {
        why = file.errorString();
    } else {
        loaded.match = fromJson(file.readAll(), &why);
        file.close();
    }
    if (loaded.match) {
        // A finished match counts as no save: the match is dropped and the status stays at its
        // default, and the file is left in place.
        if (loaded.match->isFinished()) {
            loaded.match.reset();
            return loaded;
        }
        loaded.status = Loaded::Status::Loaded;
        return loaded;
    }
    // An unopenable or unreadable file is renamed aside so the next load does not meet it again;
    // the message says where it went.
    loaded.status = Loaded::Status::Damaged;
    loaded.setAsidePath = setAsidePathFor(path);
    const QString shownPath = QDir::toNativeSeparators(path);
    if (QFile::rename(path, loaded.setAsidePath)) {
        loaded.message = QStringLiteral("上次的比赛存档“%1”无法读取（%2），已改名为“%3”放在一旁。")
                             .arg(shownPath, why, QDir::toNativeSeparators(loaded.setAsidePath));
    } else {
        // If the rename fails, the set-aside path is cleared, so callers can see that nothing was
        // moved.
        loaded.setAsidePath.clear();
        loaded.message = QStringLiteral("上次的比赛存档“%1”无法读取（%2）。").arg(shownPath, why);
    }
    return loaded;
}

bool remove(const QString &path)
{
    // True when no file remains at the path, including when there was none to begin with.
    return !QFileInfo::exists(path) || QFile::remove(path);
}

} // namespace matchsave
