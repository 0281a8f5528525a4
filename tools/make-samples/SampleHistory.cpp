/*
 * Builds last year's survey of the sample plant from a fixed table, keyed by scene stem, of the
 * items surveyed a year earlier. For each item the table gives how hot it was and what its record
 * said. WritePreviousSurvey runs in two steps. First it makes those scenes again, with the year
 * lowered and the hot spots scaled, and writes their snapshots under DIR/previous. Then it writes
 * the project built by PreviousSampleProject, which starts from this year's SampleProject and
 * rewrites each listed item. Both steps take stems from the set's snapshot paths, so set must come
 * from writing this year's sample set first.
 */
#include "SampleHistory.h"

#include "SampleProject.h"
#include "document/KrpCodec.h"
#include "platform/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <map>

namespace orvalen::samples {
namespace {

// How each item looked a year earlier: its hot spots scaled by Heat, and what changed in its
// record. An item missing here was not surveyed last year.
struct LastYear {
    // Multiplies every hot spot's Delta when last year's snapshot is made: 0.3 gives a rise of 30
    // % of this year's, and 1.6 one 60 % larger.
    double Heat = 1.0;
    int Priority = -1; // -1: as this year
    bool Repaired = false; // repaired after last year's survey
    // A null pointer in Name, Equipment or Fault keeps this year's text; a non-null Equipment also
    // sets the asset id in PreviousSampleProject.
    const char* Name = nullptr; // another item in the same place
    const char* Equipment = nullptr;
    const char* Fault = nullptr;
};

// Built once, on first use; only stems listed here get a snapshot and a record in last year's
// survey.
const std::map<QString, LastYear>& History()
{
    static const std::map<QString, LastYear> history = {
        // Repaired after last year's survey, yet as hot as before.
        {QStringLiteral("IR01_breaker_panel"),
         {1.0, 3, true, nullptr, nullptr, "Loose terminal on MCB 3. Retorque and re-survey under load."}},
        // Getting worse: a third of this year's heat.
        {QStringLiteral("IR02_cable_lugs"), {0.3, 2, false, nullptr, nullptr, "Lug L2 slightly warm. Monitor."}},
        // Better since the lubrication last year.
        {QStringLiteral("IR03_motor_bearing"), {1.6, 5, false, nullptr, nullptr, "Drive-end bearing very hot. Lubricate now."}},
        {QStringLiteral("IR04_transformer_bushing"), {1.0}},
        {QStringLiteral("IR05_fuse_holders"), {1.05}},
        // The coupling of the pump replaced since: gone, and this year's is new.
        {QStringLiteral("IR07_pump_coupling"),
         {1.2, 3, false, "BFP-1 coupling", "BFP-1 coupling", "Coupling warm; pump BFP-1 due for replacement."}},
        {QStringLiteral("IR08_cable_tray"), {1.0}},
        // One cursor only: no difference to compare, this year or last.
        {QStringLiteral("IR09_line_clamp"), {1.0}},
        {QStringLiteral("IR10_steam_valve"), {1.0}},
        {QStringLiteral("IR12_transformer_radiator"), {1.0}},
    };
    return history;
}

OleDateTime Date(const QDate& date, const QTime& time = QTime(0, 0)) { return OleDateTime::FromDateTime(date, time); }

// Returns the first scene with that stem, or null when none matches.
const SampleScene* SceneOf(const std::vector<SampleScene>& scenes, const QString& stem)
{
    for (const SampleScene& s : scenes) {
        if (s.FileStem == stem)
            return &s;
    }
    return nullptr;
}

} // namespace

// Starts from this year's project, so photos, tools and texts carry over, and changes per item
// only what the table lists. PreviousSurvey is cleared, so last year's file links to no survey of
// its own.
ReportProject PreviousSampleProject(const SampleSetResult& set, const QString& previousSnapshots)
{
    const ReportProject current = SampleProject(set);
    const std::vector<SampleScene> scenes = SampleScenes();
    ReportProject previous;
    previous.Title = current.Title;
    previous.Title.ReportDate = Date(QDate(2024, 3, 28), QTime(11, 0));
    previous.Title.GeneralComments = QStringLiteral(
        "Thermographic survey of the electrical distribution and the mechanical plant of Riverside Business "
        "Park under normal operating load. Each finding is reported on its own page with a recommended repair "
        "priority from 1 (low) to 5 (high).");
    previous.Extras = current.Extras;
    previous.Extras.PreviousSurvey.clear();
    previous.Extras.Conditions.Weather = QStringLiteral("clear, dry");
    // SampleProject pushes one selection and one record per snapshot, so i indexes both lists.
    for (std::size_t i = 0; i < current.Records.size(); ++i) {
        const QString stem = QFileInfo(current.Selections[i].SnapshotPath).completeBaseName();
        const auto last = History().find(stem);
        const SampleScene* scene = SceneOf(scenes, stem);
        // Items without a table entry or a scene are left out, which makes them new in this year's
        // survey.
        if (last == History().end() || scene == nullptr)
            continue;
        const LastYear& h = last->second;
        SelectionRecord selection = current.Selections[i];
        selection.SnapshotPath = QDir(previousSnapshots).absoluteFilePath(stem + QStringLiteral(".ksn"));
        InspectionRecord record = current.Records[i];
        // Same day and time, one year earlier.
        record.InspectedDate = Date(QDate(scene->Year - 1, scene->Month, scene->Day), QTime(scene->Hour, scene->Minute));
        // The repair date is filled in for every item; only RepairedHasDate and the initials tell
        // whether a repair was made.
        record.RepairedHasDate = h.Repaired;
        record.RepairedDate = Date(QDate(2024, 4, 9));
        record.RepairedInitials = h.Repaired ? QStringLiteral("PK") : QString();
        record.ReinspectedHasDate = false;
        record.ReinspectedInitials.clear();
        // A Priority of -1 keeps this year's value.
        if (h.Priority > 0)
            record.Priority = h.Priority;
        if (h.Name)
            record.Name = QString::fromUtf8(h.Name);
        if (h.Equipment) {
            record.Equipment = QString::fromUtf8(h.Equipment);
            record.Extras.Asset = QStringLiteral("BFP-1");
        }
        if (h.Fault)
            record.FaultAction = QString::fromUtf8(h.Fault);
        previous.Selections.push_back(selection);
        previous.Records.push_back(record);
    }
    return previous;
}

bool WritePreviousSurvey(const QString& dir, SampleSetResult* set)
{
    // A null set returns false without any error text.
    if (set == nullptr)
        return false;
    const QString snapshots = QDir(dir).absoluteFilePath(QStringLiteral("previous"));
    if (!QDir().mkpath(snapshots)) {
        set->Error = QStringLiteral("cannot create %1").arg(snapshots);
        return false;
    }
    // scene is a copy, so lowering Year and scaling the spots leaves the scene list untouched. The
    // noise seed comes from the unchanged stem, so last year's noise equals this year's and only
    // the spots differ.
    for (SampleScene scene : SampleScenes()) {
        const auto last = History().find(scene.FileStem);
        if (last == History().end())
            continue;
        scene.Year -= 1;
        for (HotSpot& spot : scene.Spots)
            spot.Delta *= last->second.Heat;
        const QString path = QDir(snapshots).absoluteFilePath(scene.FileStem + QStringLiteral(".ksn"));
        const std::vector<std::uint8_t> bytes = SnapshotBytes(scene);
        QString error;
        if (!WriteFileAtomically(path, QByteArray(reinterpret_cast<const char*>(bytes.data()), int(bytes.size())), &error)) {
            set->Error = QStringLiteral("cannot write %1: %2").arg(path, error);
            return false;
        }
    }
    const QString path = QDir(dir).absoluteFilePath(kPreviousSurveyName);
    QString error;
    // The project's snapshot paths point into the folder just written, under the same names.
    if (!WriteFileAtomically(path, WriteKrpProject(PreviousSampleProject(*set, snapshots)), &error)) {
        set->Error = QStringLiteral("cannot write %1: %2").arg(path, error);
        return false;
    }
    return true;
}

} // namespace orvalen::samples
